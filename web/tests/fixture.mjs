// The stage page under Playwright's virtual clock, and the desktop
// recorder's picture of the same show, for pixel comparisons.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { launch, openPage, serve } from './harness.mjs';

const run = promisify(execFile);
export const recorder = process.env.OMBRELAY_RECORD;
export const shotDir = process.env.OMBRELAY_SHOT_DIR || tmpdir();

// Client-area points of the controls, from the window's layout.
export const points = {
  editorRow: (row, x = 4) => [401 + 2 + x, 1 + 2 + row * 13 + 6],
  button: [432, 388],
  lessArrow: [6, 408],
  moreArrow: [458, 408],
};

// One browser and one server for a test file.
export async function session() {
  const server = await serve();
  const browser = await launch();
  return { server, browser, close: async () => { await browser.close(); server.close(); } };
}

// The page with its clock paused from before it loads: every input then
// happens at the page's time 0 until the test runs the clock on.
export async function openStage(s, { fragment = '', permissions = [], ...options } = {}) {
  const { page, problems } = await openPage(s.browser, options);
  if (permissions.length) await page.context().grantPermissions(permissions);
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(s.server.url + fragment);
  // The page sets its icon from the core's art as it starts.
  try {
    await page.waitForFunction(
      () => document.querySelector('link[rel="icon"]').href.startsWith('data:image/png'),
      null, { polling: 20, timeout: 10000 });
  } catch (error) {
    throw new Error(`the page did not start: ${problems.join('; ') || error.message}`);
  }
  const origin = await page.evaluate(() => performance.now());
  const stage = {
    page, problems, origin, elapsed: 0,
    // Runs the clock on to the first animation frame at or after `ms` of the
    // page's time and returns that frame's time.
    async runTo(ms) {
      const frameAt = Math.ceil((origin + ms) / 16) * 16;
      await page.clock.runFor(frameAt - origin - stage.elapsed);
      stage.elapsed = frameAt - origin;
      return stage.elapsed;
    },
    async click([x, y], { modifiers = [], ...options } = {}) {
      const box = await page.locator('#screen').boundingBox();
      const scale = box.width / 465;
      for (const key of modifiers) await page.keyboard.down(key);
      await page.mouse.click(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale, options);
      for (const key of modifiers) await page.keyboard.up(key);
    },
    // RGBA bytes of a client-area box as the canvas shows it.
    async pixels(x = 0, y = 0, width = 400, height = 400) {
      const base64 = await page.evaluate(([x, y, width, height]) => {
        const data = document.getElementById('screen').getContext('2d')
          .getImageData(x, y, width, height).data;
        let binary = '';
        for (let i = 0; i < data.length; i += 0x8000)
          binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return btoa(binary);
      }, [x, y, width, height]);
      return Buffer.from(base64, 'base64');
    },
    async focused() {
      return page.evaluate(() => document.activeElement && document.activeElement.id);
    },
    async status() {
      return page.locator('#status').textContent();
    },
  };
  return stage;
}

// Replaces the editor's text by typing it, as a person would.
export async function typeScript(stage, lines) {
  const { page } = stage;
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  for (const [i, line] of lines.entries()) {
    if (i > 0) await page.keyboard.press('Enter');
    await page.keyboard.type(line);
  }
}

// Decodes a PNG in the page's browser, without colour conversion, to RGBA.
export async function decodePng(page, png) {
  const base64 = await page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < pixels.length; i += 0x8000)
      binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
    return btoa(binary);
  }, png.toString('base64'));
  return Buffer.from(base64, 'base64');
}

// The desktop recorder's stage at `ms`: `script` (UTF-8 lines) replaces the
// built-in text and "parse!" is pressed at 0, unless `parse` is false.
export async function recorded(page, { script, ms, parse = true, at = [] }) {
  if (!recorder) throw new Error('OMBRELAY_RECORD must name the ombrelay-record program');
  const dir = await mkdtemp(join(tmpdir(), 'ombrelay-web-'));
  try {
    const args = ['--ms', String(ms), '--png', join(dir, 'stage.png'), '--scale', '1'];
    if (script !== undefined) {
      await writeFile(join(dir, 'script.txt'), script.join('\n'));
      args.push(join(dir, 'script.txt'));
    }
    if (!parse) args.push('--no-parse');
    for (const action of at) args.push('--at', action);
    await run(recorder, args);
    return await decodePng(page, await readFile(join(dir, 'stage.png')));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// How many pixels of two RGBA pictures differ.
export function differingPixels(a, b) {
  if (a.length !== b.length) return Infinity;
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
}
