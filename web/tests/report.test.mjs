// Failures open the report as a modal dialog: its text, one at a time, quiet
// once dismissed until the next "parse!", the stage moving underneath.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openStage, points, session, shotDir, typeScript } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

// vorn's script is "say", "i love gliv" and the line given: it fails at his
// third beat, 1500 ms after the parse, and at every beat after.
const failures = [
  { line: 'xpos 1x', text: "' 1x' is not a valid integer value." },
  { line: 'goto 0', text: 'List index out of bounds (-1)', beats: 4 },
  // Text that looks like markup stays text.
  { line: 'ypos <i>', text: "' <i>' is not a valid integer value." },
];

const dialogState = (stage) => stage.page.evaluate(() => {
  const dialog = document.getElementById('report');
  return { open: dialog.open, modal: dialog.matches(':modal'),
    text: document.getElementById('report-text').textContent,
    caption: document.getElementById('report-caption').textContent,
    count: document.querySelectorAll('dialog[open]').length };
});

for (const { line, text, beats = 3 } of failures) {
  test(`"${line}" fails with the report "${text}"`, async () => {
    const stage = await openStage(s);
    await typeScript(stage, ['vorn', line]);
    await stage.click(points.button);
    await stage.runTo(500 * beats - 20);
    assert.equal((await dialogState(stage)).open, false, 'no report before the failing beat');
    await stage.runTo(500 * beats + 20);
    assert.deepEqual(await dialogState(stage),
      { open: true, modal: true, text, caption: 'Ombrelay', count: 1 });
    assert.equal(await stage.page.locator('#report svg.stop').count(), 1);
    assert.equal(await stage.page.locator('#report button').count(), 1, 'one OK button');
    await stage.page.context().close();
  });
}

test('one report while the failure recurs; the stage moves; quiet after OK until "parse!"', async () => {
  const stage = await openStage(s);
  await typeScript(stage, ['vorn', 'xpos 1x']);
  await stage.click(points.button);
  await stage.runTo(1520);
  assert.equal((await dialogState(stage)).open, true);
  const before = await stage.pixels();
  await stage.runTo(3020); // three more failing beats, superman wobbling
  assert.equal((await dialogState(stage)).count, 1, 'still one report');
  assert.notDeepEqual(await stage.pixels(), before, 'the stage moved under the report');
  await stage.page.screenshot({ path: join(shotDir, 'report.png') });

  // Modal: the editor takes no keys while the report is open.
  await stage.page.keyboard.type('zz');
  await stage.page.locator('#report-ok').click();
  assert.equal((await dialogState(stage)).open, false);
  assert.equal(await stage.focused(), 'parse', 'the focus is back where it was');
  await stage.runTo(5020);
  assert.equal((await dialogState(stage)).open, false, 'dismissed: quiet while it recurs');

  // "parse!" (the editor is empty) re-arms it: the next failing beat reports again.
  await stage.page.keyboard.press('Enter');
  await stage.runTo(5520);
  assert.equal((await dialogState(stage)).open, true, 'reported again after "parse!"');
  await stage.page.keyboard.press('Enter'); // OK has the focus
  assert.equal((await dialogState(stage)).open, false);
  await stage.page.locator('#share').click();
  assert.equal(await stage.status(), 'The editor is empty: there is no script to share.',
    'the keys typed under the report never reached the editor');
  await stage.page.context().close();
});

test('a second failure while a report is open waits for it to be closed', async () => {
  // oddball fails from his second beat on; vorn, who beats first, from his
  // fourth, which stops that beat before oddball's turn.
  const stage = await openStage(s);
  await typeScript(stage, ['oddball', 'say', 'ypos 2y', 'vorn', 'nop', 'xpos 1x']);
  await stage.click(points.button);
  await stage.runTo(1020);
  assert.equal((await dialogState(stage)).text, "' 2y' is not a valid integer value.");
  await stage.runTo(2520);
  assert.equal((await dialogState(stage)).count, 1);
  await stage.page.locator('#report-ok').click();
  // The dialog's close event, which brings the waiting report, comes in a
  // task of its own after the click.
  await stage.page.waitForFunction(() => document.getElementById('report').open, null,
    { timeout: 5000 });
  assert.deepEqual(await dialogState(stage), { open: true, modal: true, count: 1,
    caption: 'Ombrelay', text: "' 1x' is not a valid integer value." });
  await stage.page.locator('#report-ok').click();
  assert.equal((await dialogState(stage)).open, false);
  await stage.page.context().close();
});
