// The editor on the page: what is typed, clicked, dragged, pasted or
// committed reaches the stage as the same lines the desktop would parse.
// Every case ends with "parse!" and vorn saying the script's third line,
// checked against the recorder given the expected lines.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { differingPixels, openStage, points, recorded, session, typeScript } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const row = points.editorRow;

// What the person does, and the lines the editor then holds.
const edits = [
  {
    name: 'a long line wraps only after spaces, into the core\'s rows',
    edit: (stage) => typeScript(stage, ['vorn', 'say', 'banannas-vorn']),
    lines: ['vorn', 'say', 'banannas-v', 'orn'],
    // A browser's or Qt's own wrap would break after the hyphen.
    unlike: ['vorn', 'say', 'banannas-', 'vorn'],
  },
  {
    name: 'a word too long for a row moves whole to the next',
    edit: (stage) => typeScript(stage, ['vorn', 'say', 'aaaaaaaa bbbbbbbbb']),
    lines: ['vorn', 'say', 'aaaaaaaa ', 'bbbbbbbbb'],
  },
  {
    name: 'arrow keys, Home, End and Delete',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'ac']);
      for (const key of ['ArrowLeft', 'b', 'Home', 'Delete', 'End', 'd']) await stage.page.keyboard.press(key);
    },
    lines: ['vorn', 'say', 'bcd'],
  },
  {
    name: 'a double click selects a word, typing replaces it',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'hello there']);
      await stage.click(row(2, 8), { clickCount: 2 });
      await stage.page.keyboard.type('bye');
    },
    lines: ['vorn', 'say', 'bye there'],
  },
  {
    name: 'a drag selects from the press to the pointer',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'hello there']);
      const box = await stage.page.locator('#screen').boundingBox();
      const [x1, y] = row(2, 0), [x2] = row(2, 25); // "hello " is 25 pixels
      await stage.page.mouse.move(box.x + x1, box.y + y);
      await stage.page.mouse.down();
      await stage.page.mouse.move(box.x + x2, box.y + y, { steps: 3 });
      await stage.page.mouse.up();
      await stage.page.keyboard.press('Backspace');
    },
    lines: ['vorn', 'say', 'there'],
  },
  {
    name: 'Shift+click extends the selection from the caret',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'hello there']);
      await stage.click(row(2, 0));
      await stage.click(row(2, 25), { modifiers: ['Shift'] });
      await stage.page.keyboard.type('x');
    },
    lines: ['vorn', 'say', 'xthere'],
  },
  {
    name: 'a triple click selects the line',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'gone', 'kept']);
      await stage.click(row(2, 8), { clickCount: 3 });
      await stage.page.keyboard.press('Delete');
    },
    lines: ['vorn', 'say', 'kept'],
  },
  {
    name: 'Ctrl+Z takes back the typing since the last Enter, Ctrl+Y redoes it',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'abc']);
      await stage.page.keyboard.press('Control+Z');
      await stage.page.keyboard.type('xyz');
      await stage.page.keyboard.press('Control+Z');
      await stage.page.keyboard.press('Control+Y');
    },
    lines: ['vorn', 'say', 'xyz'],
  },
  {
    name: 'a paste brings line breaks of any kind in as lines',
    edit: async (stage) => {
      await typeScript(stage, ['vorn']);
      await stage.page.evaluate(() => navigator.clipboard.writeText('\r\nsay\r\npasted'));
      await stage.page.keyboard.press('Control+V');
    },
    lines: ['vorn', 'say', 'pasted'],
  },
  {
    name: 'cut and paste move text',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'ab']);
      await stage.page.keyboard.press('Shift+ArrowLeft');
      await stage.page.keyboard.press('Control+X');
      await stage.page.keyboard.press('Home');
      await stage.page.keyboard.press('Control+V');
    },
    lines: ['vorn', 'say', 'ba'],
  },
  {
    name: 'text dropped on the editor goes in where it is let go',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', 'ac']);
      const box = await stage.page.locator('#screen').boundingBox();
      const [x, y] = row(2, 6); // after the 6-pixel "a"
      await stage.page.evaluate(([x, y]) => {
        const data = new DataTransfer();
        data.setData('text/plain', 'b');
        document.getElementById('screen').dispatchEvent(new DragEvent('drop',
          { dataTransfer: data, clientX: x, clientY: y, bubbles: true, cancelable: true }));
      }, [box.x + x + 0.5, box.y + y + 0.5]);
    },
    lines: ['vorn', 'say', 'abc'],
  },
  {
    name: 'an input method\'s commit and characters outside Windows-1252',
    edit: async (stage) => {
      await typeScript(stage, ['vorn', 'say', '']);
      await stage.page.keyboard.insertText('ä€');
      await stage.page.keyboard.type('日本');
    },
    lines: ['vorn', 'say', 'ä€??'],
  },
];

for (const { name, edit, lines, unlike } of edits) {
  test(name, async () => {
    const stage = await openStage(s, { permissions: ['clipboard-read', 'clipboard-write'] });
    await edit(stage);
    await stage.click(points.button);
    for (const ms of [2020, 2520]) {
      const at = await stage.runTo(ms);
      const page = await stage.pixels();
      assert.equal(differingPixels(page, await recorded(stage.page, { script: lines, ms: at })), 0,
        `at ${at} ms`);
      if (unlike) {
        const other = await recorded(stage.page, { script: unlike, ms: at });
        assert.notEqual(differingPixels(page, other), 0, `at ${at} ms, the other rows differ`);
      }
    }
    assert.deepEqual(stage.problems, []);
    await stage.page.context().close();
  });
}

test('"parse!" empties the editor, and the editor shows it', async () => {
  const stage = await openStage(s);
  await typeScript(stage, ['rollergirl', 'jump', 'say', 'banannas']);
  await stage.runTo(16);
  const typed = await stage.pixels(401, 1, 63, 375);
  await stage.click(points.button);
  await stage.runTo(32);
  const parsed = await stage.pixels(401, 1, 63, 375);
  const inked = (pixels) => {
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] < 128) ++count;
    return count;
  };
  assert.ok(inked(typed) > 100, 'the typed lines show');
  assert.equal(inked(parsed), 0, 'nothing left, and the caret is not shown without the focus');
  await stage.page.locator('#share').click();
  assert.equal(await stage.status(), 'The editor is empty: there is no script to share.');
  await stage.page.context().close();
});
