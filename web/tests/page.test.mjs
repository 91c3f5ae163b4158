// The page as it loads: no errors, its icon, the window's controls at a
// whole number of device pixels per stage pixel, and the Tab order.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openStage, session, shotDir } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

test('the page loads without a console error or a failed request, with its icon', async () => {
  const stage = await openStage(s);
  await stage.runTo(1000);
  assert.deepEqual(stage.problems, []);
  assert.equal(await stage.page.title(), 'Ombrelay');
  const icon = await stage.page.evaluate(async () => {
    const image = new Image();
    image.src = document.querySelector('link[rel="icon"]').href;
    await image.decode();
    return [image.width, image.height];
  });
  assert.deepEqual(icon, [32, 32]);
  assert.equal(await stage.focused(), 'editor', 'the editor has the focus at start');
  await stage.page.screenshot({ path: join(shotDir, 'page-start.png') });
  await stage.page.context().close();
});

// Viewport and device pixel ratio, and the device pixels per stage pixel
// that fit with the controls under the stage.
const scales = [
  { viewport: [800, 600], ratio: 1, scale: 1 },
  { viewport: [1200, 1000], ratio: 1, scale: 2 },
  { viewport: [1200, 1000], ratio: 2, scale: 4 },
  { viewport: [800, 600], ratio: 2, scale: 2 },
  { viewport: [800, 600], ratio: 1.5, scale: 1 },
  { viewport: [300, 300], ratio: 1, scale: 1 }, // too small: never below one
];

for (const { viewport: [width, height], ratio, scale } of scales) {
  test(`at ${width}x${height} and ${ratio} device pixels per CSS pixel: ${scale}x`, async () => {
    const stage = await openStage(s, { viewport: { width, height }, deviceScaleFactor: ratio });
    const shown = await stage.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      return { width: box.width, height: box.height, backing: [canvas.width, canvas.height],
        rendering: getComputedStyle(canvas).imageRendering };
    });
    assert.deepEqual(shown.backing, [465, 417]);
    assert.equal(shown.rendering, 'pixelated');
    assert.ok(Math.abs(shown.width * ratio - 465 * scale) < 0.01, `width ${shown.width}`);
    assert.ok(Math.abs(shown.height * ratio - 417 * scale) < 0.01, `height ${shown.height}`);
    if (scale === 2 && ratio === 1)
      await stage.page.screenshot({ path: join(shotDir, 'page-2x.png') });
    await stage.page.context().close();
  });
}

test('Tab goes editor, "parse!", tempo bar, share, save picture, and Shift+Tab back', async () => {
  const stage = await openStage(s);
  const order = ['editor', 'parse', 'tempo', 'share', 'save'];
  for (const [i, id] of order.entries()) {
    if (i > 0) await stage.page.keyboard.press('Tab');
    assert.equal(await stage.focused(), id);
  }
  for (const id of order.slice(0, -1).reverse()) {
    await stage.page.keyboard.press('Shift+Tab');
    assert.equal(await stage.focused(), id);
  }
  await stage.page.context().close();
});

test('the focused control shows it: the caret blinks in the editor, the button and bar change', async () => {
  const stage = await openStage(s);
  // The caret starts after the last line, out of view.
  await stage.page.keyboard.press('Control+Home');
  const editorBox = [400, 0, 65, 377], buttonBox = [400, 377, 65, 23], barBox = [0, 401, 465, 16];
  const looks = async () => Promise.all([editorBox, buttonBox, barBox].map((b) => stage.pixels(...b)));
  await stage.runTo(16); // a frame shows the move
  const start = await looks();
  await stage.runTo(528); // past one blink of 500 ms
  const blinked = await looks();
  assert.notDeepEqual(blinked[0], start[0], 'the caret blinked');
  await stage.runTo(1040);
  assert.deepEqual((await looks())[0], start[0], 'and came back');
  await stage.page.keyboard.press('Tab');
  await stage.runTo(1100);
  const onButton = await looks();
  assert.notDeepEqual(onButton[1], start[1], 'the button shows the focus');
  await stage.page.keyboard.press('Tab');
  await stage.runTo(1200);
  const onBar = await looks();
  assert.deepEqual(onBar[1], start[1], 'the button no longer does');
  assert.notDeepEqual(onBar[2], start[2], 'the tempo bar shows the focus');
  await stage.page.screenshot({ path: join(shotDir, 'page-tempo-focused.png') });
  await stage.page.context().close();
});
