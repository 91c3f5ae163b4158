// "parse!" by keys and the tempo bar's keys and clicks, each seen both on the
// control and in the beat it gives the stage.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { differingPixels, openStage, points, recorded, session, typeScript } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const show = ['rollergirl', 'jump', 'say', 'banannas'];
const position = (stage) => stage.page.locator('#tempo').getAttribute('aria-valuenow').then(Number);

// Keys pressed on the focused bar, from its start at 400, and where it ends.
const tempoKeys = [
  { keys: ['ArrowRight'], position: 401 },
  { keys: ['ArrowLeft'], position: 399 },
  { keys: ['ArrowDown', 'ArrowDown'], position: 402 },
  { keys: ['ArrowUp'], position: 399 },
  { keys: ['PageDown'], position: 401 },
  { keys: ['PageUp', 'PageUp', 'PageUp'], position: 397 },
  { keys: ['Home'], position: 1 },
  { keys: ['Home', 'ArrowLeft', 'PageUp'], position: 1 },
  { keys: ['End'], position: 1000 },
  { keys: ['End', 'ArrowRight', 'PageDown'], position: 1000 },
  { keys: ['Enter', ' ', 'a'], position: 400 },
];

for (const { keys, position: expected } of tempoKeys) {
  test(`tempo bar keys ${keys.join(', ')}: ${expected}`, async () => {
    const stage = await openStage(s);
    await typeScript(stage, show);
    await stage.click(points.button);
    await stage.page.keyboard.press('Tab');
    assert.equal(await stage.focused(), 'tempo');
    for (const key of keys) await stage.page.keyboard.press(key);
    assert.equal(await position(stage), expected);
    // The beat follows the bar; one that never moved keeps 500 ms.
    const at = await stage.runTo(2600);
    const beat = expected === 400 ? [] : [`0:tempo=${expected}`];
    const wanted = await recorded(stage.page, { script: show, ms: at, at: beat });
    assert.equal(differingPixels(await stage.pixels(), wanted), 0);
    await stage.page.context().close();
  });
}

// Mouse presses on the bar: where, how long held, and the position after.
const tempoClicks = [
  { name: 'the left arrow', at: points.lessArrow, position: 399 },
  { name: 'the right arrow', at: points.moreArrow, position: 401 },
  { name: 'the trough left of the thumb', at: [60, 408], position: 399 },
  { name: 'the trough right of the thumb', at: [300, 408], position: 401 },
  // The first step, a pause of 500 ms, then one step every 50 ms.
  { name: 'the right arrow held for 1 s', at: points.moreArrow, holdMs: 1008, position: 412 },
];

for (const { name, at, holdMs, position: expected } of tempoClicks) {
  test(`a press on ${name}: ${expected}`, async () => {
    const stage = await openStage(s);
    if (holdMs) {
      const box = await stage.page.locator('#screen').boundingBox();
      await stage.page.mouse.move(box.x + at[0] + 0.5, box.y + at[1] + 0.5);
      await stage.page.mouse.down();
      await stage.runTo(holdMs);
      await stage.page.mouse.up();
    } else {
      await stage.click(at);
    }
    assert.equal(await position(stage), expected);
    assert.equal(await stage.focused(), 'tempo', 'a click gives the bar the focus');
    await stage.page.context().close();
  });
}

// Wheel turns over the bar: down (towards the person) is one step more.
const wheels = [
  { deltas: [100], position: 401 },
  { deltas: [-100, -100], position: 398 },
  { deltas: [100, -100, 100], position: 401 },
];

for (const { deltas, position: expected } of wheels) {
  test(`the wheel over the bar by ${deltas.join(', ')}: ${expected}`, async () => {
    const stage = await openStage(s);
    const box = await stage.page.locator('#screen').boundingBox();
    await stage.page.mouse.move(box.x + 200, box.y + 408);
    for (const delta of deltas) await stage.page.mouse.wheel(0, delta);
    await stage.page.waitForFunction((p) =>
      document.getElementById('tempo').getAttribute('aria-valuenow') === String(p), expected);
    await stage.page.context().close();
  });
}

test('the wheel over the editor scrolls it, and not the bar', async () => {
  const stage = await openStage(s);
  await stage.runTo(16);
  const before = await stage.pixels(401, 1, 63, 375);
  const box = await stage.page.locator('#screen').boundingBox();
  await stage.page.mouse.move(box.x + 430, box.y + 100);
  await stage.page.mouse.wheel(0, -100); // up: towards the script's start
  await stage.runTo(32);
  assert.notDeepEqual(await stage.pixels(401, 1, 63, 375), before);
  assert.equal(await position(stage), 400);
  await stage.page.context().close();
});

test('dragging the thumb follows the pointer to both ends and clamps there', async () => {
  const stage = await openStage(s);
  const box = await stage.page.locator('#screen').boundingBox();
  const y = box.y + 408.5;
  await stage.page.mouse.move(box.x + 190.5, y); // on the thumb at 400
  await stage.page.mouse.down();
  const seen = [];
  for (const x of [191, 300, 2000, -500]) {
    await stage.page.mouse.move(box.x + x + 0.5, y);
    seen.push(await position(stage));
  }
  await stage.page.mouse.up();
  assert.equal(seen[0], 400 + Math.round(999 / 409), 'one pixel is about 2.4 steps');
  assert.ok(seen[1] > 600 && seen[1] < 700, `at x 300: ${seen[1]}`);
  assert.deepEqual(seen.slice(2), [1000, 1]);
  await stage.page.context().close();
});

// Ways to press "parse!" while it has the focus.
const presses = [
  { name: 'Enter', press: (page) => page.keyboard.press('Enter') },
  { name: 'Space', press: (page) => page.keyboard.press(' ') },
];

for (const { name, press } of presses) {
  test(`${name} on the focused button parses`, async () => {
    const stage = await openStage(s);
    await typeScript(stage, show);
    await stage.page.keyboard.press('Tab');
    assert.equal(await stage.focused(), 'parse');
    await press(stage.page);
    const at = await stage.runTo(3000);
    const wanted = await recorded(stage.page, { script: show, ms: at });
    assert.equal(differingPixels(await stage.pixels(), wanted), 0);
    await stage.page.context().close();
  });
}

test('Space held on the button parses only when it is let go', async () => {
  const stage = await openStage(s);
  await typeScript(stage, show);
  await stage.page.keyboard.press('Tab');
  await stage.page.keyboard.down(' ');
  const held = await stage.runTo(600);
  const unparsed = await recorded(stage.page, { script: show, ms: held, parse: false });
  assert.equal(differingPixels(await stage.pixels(), unparsed), 0, 'held: no parse yet');
  await stage.page.keyboard.up(' ');
  const at = await stage.runTo(3000);
  const parsed = await recorded(stage.page, { script: show, ms: at, at: [`${held}:parse`] });
  assert.equal(differingPixels(await stage.pixels(), parsed), 0, 'parsed at the release');
  await stage.page.context().close();
});
