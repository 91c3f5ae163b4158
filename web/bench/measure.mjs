// The web edition's figures, in real time (no virtual clock):
//   1. what the page transfers, raw and gzipped (target: at most 300 KB gzipped);
//   2. the first stage picture after navigation (target: at most 300 ms);
//   3. ten seconds at a 1 ms beat: the longest task (target: none over 50 ms),
//      beats per second of page time (target: 1,000, checked by the stage's
//      pixels against the recorder's), presentations per animation frame
//      (target: one).
// The page is instrumented from outside: the module factory is wrapped to
// log the times the page hands the core; the product has no hook for it.
// Usage: OMBRELAY_SITE_DIR=... OMBRELAY_RECORD=... node web/bench/measure.mjs [SECONDS]
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, serve, siteDir } from '../tests/harness.mjs';
import { differingPixels, recorded } from '../tests/fixture.mjs';

const seconds = Number(process.argv[2] || 10);
// vorn says another of 997 texts at every beat, so the picture tells the
// beat's number (modulo his 999 lines) for as long as the run goes.
const script = ['vorn', ...Array.from({ length: 997 }, (_, i) => `n${i}`)];
const cp1252 = (text) => Buffer.from(text, 'latin1');

// Runs in the page before its scripts.
function instrument() {
  const log = { advances: [], steps: [], frames: 0, presented: 0, firstPicture: null,
    longTasks: [], work: [], snapshot: null };
  window.benchLog = log;
  let lastElapsed = 0;
  let factory;
  Object.defineProperty(window, 'createOmbrelay', {
    configurable: true,
    get: () => factory && ((...args) => factory(...args).then((core) => {
      // Emscripten's first call of an export replaces it with the raw one:
      // the wrapper stays, and wraps whatever it is given.
      const wrap = (name, make) => {
        let inner = core[name];
        const outer = make((...args) => inner(...args));
        Object.defineProperty(core, name, { get: () => outer, set: (value) => { inner = value; } });
      };
      wrap('_ombrelay_advance', (advance) => (ms) => {
        lastElapsed = Math.floor(ms);
        if (log.advances.length < 100000) log.advances.push(lastElapsed);
        const start = performance.now();
        advance(ms);
        log.work.push(performance.now() - start);
      });
      wrap('_ombrelay_present', (present) => () => {
        const start = performance.now();
        const changed = present();
        log.work[log.work.length - 1] += performance.now() - start;
        return changed;
      });
      wrap('_ombrelay_tempo_step', (step) => (which) => {
        log.steps.push([lastElapsed, which]);
        step(which);
      });
      return core;
    })),
    set: (value) => { factory = value; },
  });
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, ...rest) {
    if (this.canvas.id === 'screen') {
      ++log.presented;
      if (log.firstPicture === null) log.firstPicture = performance.now();
      log.snapshot = { elapsed: lastElapsed, data };
    }
    return putImageData.call(this, data, ...rest);
  };
  const requestAnimationFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => requestAnimationFrame((t) => {
    ++log.frames;
    callback(t);
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) log.longTasks.push(entry.duration);
  }).observe({ type: 'longtask', buffered: true });
}

async function transferred() {
  const files = await readdir(siteDir);
  let raw = 0, gzipped = 0;
  const rows = [];
  for (const file of files) {
    const bytes = await readFile(join(siteDir, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    rows.push(`  ${file}: ${bytes.length} bytes, ${packed} gzipped`);
  }
  return { raw, gzipped, rows };
}

const server = await serve();
const browser = await launch();
try {
  const sizes = await transferred();
  console.log(`Transferred: ${(sizes.raw / 1024).toFixed(1)} KB, ${(sizes.gzipped / 1024).toFixed(1)} KB gzipped (target <= 300 KB)`);
  for (const row of sizes.rows) console.log(row);

  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const { page } = await openPage(browser);
    await page.addInitScript(instrument);
    await page.goto(server.url);
    await page.waitForFunction(() => window.benchLog.firstPicture !== null, null, { polling: 10 });
    firsts.push(await page.evaluate(() => window.benchLog.firstPicture));
    await page.context().close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`First stage picture after navigation: median ${firsts[2].toFixed(1)} ms, worst ${firsts[4].toFixed(1)} ms of 5 (target <= 300 ms)`);

  // A shared link starts the show; Home on the tempo bar makes the beat 1 ms.
  const { page, problems } = await openPage(browser);
  await page.addInitScript(instrument);
  const fragment = cp1252(script.join('\n')).toString('base64url');
  await page.goto(`${server.url}#${fragment}`);
  await page.waitForFunction(() => window.benchLog.presented > 0, null, { polling: 10 });
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Home');
  const framesBefore = await page.evaluate(() => [window.benchLog.frames, window.benchLog.presented]);
  await page.waitForTimeout(seconds * 1000);
  const log = await page.evaluate(() => {
    const l = window.benchLog;
    const snapshot = l.snapshot;
    let binary = '';
    for (let i = 0; i < snapshot.data.data.length; i += 0x8000)
      binary += String.fromCharCode(...snapshot.data.data.subarray(i, i + 0x8000));
    return { ...l, snapshot: { elapsed: snapshot.elapsed, base64: btoa(binary) } };
  });
  await page.context().close();

  const [parseAt] = log.advances; // the shared script plays as the page starts
  const [tempoAt] = log.steps[0];
  const end = log.snapshot.elapsed;
  const gaps = log.advances.slice(1).map((ms, i) => ms - log.advances[i]);
  const frames = log.frames - framesBefore[0], presented = log.presented - framesBefore[1];
  const beats = end - tempoAt;
  console.log(`${seconds} s at a 1 ms beat: ${beats} beats in ${(end - tempoAt) / 1000} s of page time, ` +
    `longest gap between advances ${Math.max(...gaps)} ms (over 250 ms drops beats)`);
  console.log(`  longest task: ${log.longTasks.length ? Math.max(...log.longTasks).toFixed(1) : 'none over 50'} ms; ` +
    `tasks over 50 ms: ${log.longTasks.length} (target 0)`);
  const work = log.work.slice().sort((a, b) => a - b);
  console.log(`  core work per frame (advance + present): median ${work[work.length >> 1].toFixed(2)} ms, ` +
    `worst ${work[work.length - 1].toFixed(2)} ms`);
  console.log(`  animation frames ${frames}, presentations ${presented}: ${(presented / frames).toFixed(3)} per frame (target 1)`);

  // The stage's pixels tell whether every beat ran: the recorder at the same times.
  const { page: decoder } = await openPage(browser);
  const canvas = Buffer.from(log.snapshot.base64, 'base64');
  const stage = Buffer.alloc(400 * 400 * 4);
  for (let y = 0; y < 400; ++y) canvas.copy(stage, y * 1600, y * 465 * 4, y * 465 * 4 + 1600);
  const expected = await recorded(decoder, { script, ms: end, at: [`${parseAt}:parse`, `${tempoAt}:tempo=1`] });
  const differing = differingPixels(stage, expected);
  console.log(`  stage at ${end} ms against the recorder's with every beat run: ${differing} pixels differ`);
  const quarter = await recorded(decoder, { script, ms: end, at: [`${parseAt}:parse`, `${tempoAt}:tempo=4`] });
  console.log(`  (against a 4 ms beat, as a clamped page timer would give: ${differingPixels(stage, quarter)} differ)`);
  const fewer = await recorded(decoder, { script, ms: end - 1, at: [`${parseAt}:parse`, `${tempoAt}:tempo=1`] });
  console.log(`  (against the same show one beat earlier: ${differingPixels(stage, fewer)} differ)`);
  // The observer's own check: a task of 80 ms must show as one.
  await decoder.goto(server.url);
  const seen = await decoder.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => resolve(list.getEntries().map((e) => e.duration)))
      .observe({ type: 'longtask' });
    setTimeout(() => { const t = performance.now(); while (performance.now() - t < 80); }, 0);
    setTimeout(() => resolve([]), 2000);
  }));
  console.log(`  (the long-task observer saw a deliberate 80 ms task as ${seen.map((d) => d.toFixed(0)).join(', ') || 'nothing'} ms)`);
  if (problems.length) console.log(`  page problems: ${problems.join('; ')}`);
} finally {
  await browser.close();
  server.close();
}
