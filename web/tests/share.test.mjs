// "share" puts the script into the address and copies it; such a link plays
// the script; a bad link falls back to the built-in script. "save picture"
// downloads the stage.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { decodePng, differingPixels, openStage, points, recorded, session, typeScript } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const builtIn = (await readFile(new URL('../../assets/script/builtin.txt', import.meta.url)))
  .toString('latin1').replace(/\r\n?/g, '\n');
// Windows-1252 for the few characters these scripts hold beyond ASCII.
const cp1252 = (text) => Buffer.from([...text].map((c) => (c === '€' ? 0x80 : c.charCodeAt(0))));
const fragmentOf = (link) => link.slice(link.indexOf('#') + 1);
const clipboard = ['clipboard-read', 'clipboard-write'];

async function share(stage) {
  await stage.page.locator('#share').click();
  await stage.page.waitForFunction(() => document.getElementById('status').textContent !== '');
  return { status: await stage.status(), url: stage.page.url() };
}

test('a shared link round-trips a script with ä and €, plays it and Ctrl+Z brings it back', async () => {
  const script = ['vorn', 'say', 'ä €5', 'rollergirl', 'jump'];
  const first = await openStage(s, { permissions: clipboard });
  await typeScript(first, script);
  const { status, url } = await share(first);
  assert.equal(status, 'The link to this script is copied.');
  assert.equal(await first.page.evaluate(() => navigator.clipboard.readText()), url);
  assert.equal(Buffer.from(fragmentOf(url), 'base64url').toString('latin1'),
    cp1252(script.join('\n')).toString('latin1'));
  assert.doesNotMatch(fragmentOf(url), /[+/=]/, 'base64url without padding');
  await first.page.context().close();

  const second = await openStage(s, { fragment: `#${fragmentOf(url)}` });
  assert.equal((await share(second)).status, 'The editor is empty: there is no script to share.',
    'the link pressed "parse!", which emptied the editor');
  const at = await second.runTo(3000);
  const wanted = await recorded(second.page, { script, ms: at });
  assert.equal(differingPixels(await second.pixels(), wanted), 0, 'the show plays');
  await second.page.locator('#editor').focus();
  await second.page.keyboard.press('Control+Z');
  assert.equal(fragmentOf((await share(second)).url), fragmentOf(url), 'undo brought the text back');
  assert.deepEqual(second.problems, []);
  await second.page.context().close();
});

// Fragments that are no script of "share": a clear message, the built-in script.
const badFragments = [
  { name: 'characters outside base64url', fragment: '#a+b/c=', says: /not a script written by "share"/ },
  { name: 'a length no bytes give', fragment: '#QUJDR', says: /not a script written by "share"/ },
  { name: 'percent escapes', fragment: '#%E2%82%AC', says: /not a script written by "share"/ },
  { name: 'over 64 KB of script', fragment: `#${'QUJD'.repeat(21846)}`, says: /longer than 65536 bytes/ },
  { name: 'a megabyte of text', fragment: `#${'x'.repeat(1 << 20)}`, says: /longer than 65536 bytes/ },
];

for (const { name, fragment, says } of badFragments) {
  test(`a link with ${name}: a message and the built-in script`, async () => {
    const stage = await openStage(s, { fragment });
    assert.match(await stage.status(), says);
    assert.match(await stage.status(), /The built-in script is shown instead\.$/);
    const { url } = await share(stage);
    assert.equal(Buffer.from(fragmentOf(url), 'base64url').toString('latin1'), builtIn);
    const at = await stage.runTo(1000);
    const wanted = await recorded(stage.page, { ms: at, parse: false });
    assert.equal(differingPixels(await stage.pixels(), wanted), 0, 'the built-in show, unparsed');
    assert.deepEqual(stage.problems, []);
    await stage.page.context().close();
  });
}

test('exactly 64 KB of script still fits in a link', async () => {
  const bytes = Buffer.alloc(65536, 'a');
  const stage = await openStage(s, { fragment: `#${bytes.toString('base64url')}` });
  assert.equal(await stage.status(), '');
  assert.equal((await share(stage)).status, 'The editor is empty: there is no script to share.',
    'it was loaded and parsed');
  await stage.page.context().close();
});

test('a script over 64 KB is not shared, with a message', async () => {
  const stage = await openStage(s, { permissions: clipboard });
  await stage.page.locator('#editor').focus();
  await stage.page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'b'.repeat(70000));
    document.getElementById('editor').dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  const before = stage.page.url();
  const { status, url } = await share(stage);
  assert.equal(status, `The script is ${builtIn.length + 70000} bytes long; a link holds at most 65536.`);
  assert.equal(url, before, 'the address stays as it was');
  await stage.page.context().close();
});

test('without the clipboard the link is shown selected in a field', async () => {
  const stage = await openStage(s);
  await stage.page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new Error('denied'));
  });
  await typeScript(stage, ['vorn', 'say', 'hi']);
  const { status, url } = await share(stage);
  assert.equal(status, 'Copy the link from the field below.');
  const field = await stage.page.evaluate(() => {
    const link = document.getElementById('link');
    return { hidden: link.hidden, value: link.value, focused: document.activeElement === link,
      selected: [link.selectionStart, link.selectionEnd] };
  });
  assert.deepEqual(field, { hidden: false, value: url, focused: true, selected: [0, url.length] });
  await stage.page.context().close();
});

test('"save picture" downloads the stage as it stands, as a PNG', async () => {
  const stage = await openStage(s, { acceptDownloads: true });
  await typeScript(stage, ['oddball', 'say', 'saved']);
  await stage.click(points.button);
  await stage.runTo(1500);
  const [download] = await Promise.all([
    stage.page.waitForEvent('download'),
    stage.page.locator('#save').click(),
  ]);
  assert.equal(download.suggestedFilename(), 'ombrelay.png');
  const png = await readFile(await download.path());
  assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from('PNG')]);
  const picture = await decodePng(stage.page, png);
  assert.equal(picture.length, 400 * 400 * 4);
  assert.equal(differingPixels(picture, await stage.pixels()), 0);
  await stage.page.context().close();
});
