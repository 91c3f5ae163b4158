// The page's stage against the desktop recorder's, pixel for pixel, at the
// same virtual times.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { differingPixels, openStage, points, recorded, session, typeScript } from './fixture.mjs';

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const typedShow = ['rollergirl', 'jump', 'say', 'banannas'];

// Each show: what the person does on the page at time 0, and the same for the recorder.
const shows = [
  {
    name: 'the built-in script before any parse',
    ms: [0, 75, 2000],
    onPage: async () => {},
    recorder: { parse: false },
  },
  {
    name: 'the documented edit, "parse!" clicked',
    ms: [500, 3000, 7600],
    onPage: async (stage) => {
      await typeScript(stage, typedShow);
      await stage.click(points.button);
    },
    recorder: { script: typedShow },
  },
  {
    name: 'the built-in script parsed as it stands',
    ms: [4000],
    onPage: async (stage) => { await stage.click(points.button); },
    recorder: { parse: true, script: undefined },
  },
  {
    name: 'one click on the right arrow: a 401 ms beat',
    ms: [5000],
    onPage: async (stage) => {
      await typeScript(stage, typedShow);
      await stage.click(points.button);
      await stage.click(points.moreArrow);
    },
    recorder: { script: typedShow, at: ['0:tempo=401'] },
    // The beat of 500 ms that the bar's 400 leaves until it first moves.
    unlike: { script: typedShow },
  },
];

for (const show of shows) {
  test(`stage pixels equal the recorder's: ${show.name}`, async () => {
    const stage = await openStage(s);
    await show.onPage(stage);
    for (const ms of show.ms) {
      const at = await stage.runTo(ms);
      const page = await stage.pixels();
      const expected = await recorded(stage.page, { ms: at, ...show.recorder });
      assert.equal(differingPixels(page, expected), 0, `at ${at} ms`);
      if (show.unlike) {
        const other = await recorded(stage.page, { ms: at, ...show.unlike });
        assert.notEqual(differingPixels(page, other), 0, `at ${at} ms, a show that differs`);
      }
    }
    assert.deepEqual(stage.problems, []);
    await stage.page.context().close();
  });
}

test('a 1 ms beat runs a thousand beats in a second of page time', async () => {
  // oddball's script grows and moves him at every beat, so the picture tells
  // how many beats ran.
  const script = ['oddball', 'right', 'left', 'say', 'ab'];
  const stage = await openStage(s);
  await typeScript(stage, script);
  await stage.click(points.button);
  // The click left the focus on the button; the tempo bar comes next.
  await stage.page.keyboard.press('Tab');
  assert.equal(await stage.focused(), 'tempo');
  await stage.page.keyboard.press('Home');
  const at = await stage.runTo(1000);
  const page = await stage.pixels();
  const thousand = await recorded(stage.page, { script, ms: at, at: ['0:tempo=1'] });
  assert.equal(differingPixels(page, thousand), 0);
  // A page timer clamped to 4 ms would run a quarter of them: a different picture.
  const quarter = await recorded(stage.page, { script, ms: at, at: ['0:tempo=4'] });
  assert.notEqual(differingPixels(page, quarter), 0);
  await stage.page.context().close();
});
