// The browser build played in headless Chromium through its page: taps as dispatched
// pointer events, the board read from the page's dump-state lines.
//   node browser_test.mjs BUILD_WEB DESKTOP_NUMRISE OUTPUT_FOLDER
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {mergeProblems, mergeableCell} from './board_rules.mjs';
import {freshProfile, gesture, launch, pageUrl, serve, stateLine, tapAt} from './page_driver.mjs';

const [buildWeb, desktop, output] = process.argv.slice(2).map((p) => path.resolve(p));
const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(buildWeb, 'package.json'))('puppeteer-core');
const fixture = JSON.parse(fs.readFileSync(path.join(here, 'fixtures', 'desktop_store.json'), 'utf8'));

// The page's store item for the default data folder, as the browser build names it.
const kStoreItem = 'numrise:/home/web_user/.local/share/io.numrise.game/prefs.sqlite';
// Room for the test to tap between two dumps: frames at 60 a second, or slower.
const kTapWindow = ['wait-idle', 'dump-state', 'wait 240', 'wait-idle', 'dump-state'];
// A first start opens the lesson, which takes the taps until it is skipped.
const kFirstStart = ['wait-idle', 'key Escape', ...kTapWindow];

let server;
let browser;

before(async () => {
  server = await serve(path.resolve(buildWeb));
  browser = await launch(puppeteer, freshProfile());
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage(context = browser) {
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  page.on('pageerror', (e) => console.log('page error:', e.message));
  return page;
}

async function mergeOnce(page, first) {
  first ??= await stateLine(page, 1);
  const cell = mergeableCell(first.board, first.game.targetNumber);
  assert.ok(cell, `no mergeable cell on ${JSON.stringify(first.board)}`);
  await tapAt(page, first.cellCentres[cell[0]][cell[1]]);
  const second = await stateLine(page, 2);
  return {first, second, cell};
}

describe('the game in a browser page', () => {
  let page;
  let afterMerge;

  // Emscripten's OpenAL keeps its state in the page's global AL.
  const audio = () => page.evaluate(() => {
    const context = typeof AL == 'undefined' ? null : AL.currentCtx;
    if (!context) return null;
    return {state: context.audioCtx.state, playing: Object.values(context.sources).filter((s) => s.state == 0x1012).length};
  });

  it('merges a tapped group, scores it and refills the board; the sound starts with the tap', async () => {
    page = await newPage();
    await page.goto(pageUrl(server.origin, {seed: 7, script: kFirstStart}));
    const first = await stateLine(page, 1);
    assert.equal(await audio(), null, 'audio opened before the first tap');
    const {second, cell} = await mergeOnce(page, first);
    assert.equal(first.scene, 'game');
    assert.equal(first.ui.lesson, false);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    assert.ok(second.music, 'the music is on');
    // The merge's clip has ended by now; the loop plays on. Its samples were decoded after
    // the first frame was shown, not before.
    assert.deepEqual(await audio(), {state: 'running', playing: 1});
    const start = await page.evaluate(() => ({shown: Module.numriseWeb.firstFrame, decoding: Module.numriseWeb.decodeStart}));
    assert.ok(start.decoding > start.shown, `the music's decoding began at ${start.decoding} ms, the first frame at ${start.shown} ms`);
    afterMerge = second;
    fs.mkdirSync(output, {recursive: true});
    await page.screenshot({path: path.join(output, 'web-540x960-ingame.png')});
  });

  it('saves the moment the page is hidden, before another frame can run', async () => {
    // A phone may freeze a hidden page at once: the pause, and its save, cannot wait.
    const changed = await page.evaluate((name) => {
      const before = localStorage.getItem(name);
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      document.dispatchEvent(new Event('visibilitychange'));
      return localStorage.getItem(name) !== before;
    }, kStoreItem);
    assert.ok(changed, 'the store was not written when the page was hidden');
  });

  it('finds the board and the progress again after a reload in the same profile', async () => {
    await page.goto(pageUrl(server.origin, {seed: 99, script: ['wait-idle', 'dump-state']}));
    const restored = await stateLine(page, 1);
    assert.deepEqual(restored.board, afterMerge.board);
    for (const field of ['score', 'bestScore', 'star', 'bestNumber', 'targetNumber'])
      assert.equal(restored.game[field], afterMerge.game[field], field);
    assert.equal(restored.game.countAppPlay, afterMerge.game.countAppPlay + 1);
  });

  it('starts with the network gone once the page has been loaded', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline worker controls the page');
    const before = await stateLine(page, 1);
    await server.close();
    try {
      await page.goto(pageUrl(server.origin, {seed: 5, script: ['wait-idle', 'dump-state']}));
      const offline = await stateLine(page, 1);
      assert.deepEqual(offline.board, before.board);
    } finally {
      server = await serve(path.resolve(buildWeb));
    }
  });

  it('asks for no frames while the board is at rest, and a tap wakes it at once', async () => {
    // The start above ended its script at rest: from then on the page looks again once a
    // second, and a tap runs a frame right away.
    await new Promise((resolve) => setTimeout(resolve, 500));
    const framesSince = (at) => page.evaluate((t) => Module.numriseWeb.frames.filter(([when]) => when > t), at);
    const restStart = await page.evaluate(() => performance.now());
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const atRest = await framesSince(restStart);
    assert.ok(atRest.length <= 4, `${atRest.length} frames in 2 s at rest`);
    const board = await stateLine(page, 1);
    const cell = mergeableCell(board.board, board.game.targetNumber);
    const tapped = await page.evaluate(() => performance.now());
    await tapAt(page, board.cellCentres[cell[0]][cell[1]]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const woken = await framesSince(tapped);
    assert.ok(woken.length > 0 && woken[0][0] - tapped < 100, `the first frame after the tap came ${woken[0]?.[0] - tapped} ms later`);
    assert.ok(woken.some(([, , shown]) => shown), 'the tap changed nothing on the screen');
  });
});

describe('the game on a phone-shaped page', () => {
  // The drawing buffer has two pixels to a CSS pixel at most, where this phone has three.
  const bufferRatio = (page) => page.evaluate(() => canvas.width / canvas.getBoundingClientRect().width);

  it('draws at twice the CSS pixels on a screen of three and takes a finger where it lands', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    // After the move the script draws the whole frame afresh (a screenshot does).
    await page.goto(pageUrl(server.origin, {seed: 31, script: [...kFirstStart, 'wait 300', 'screenshot /tmp/whole.png', 'dump-state']}));
    const {first, second, cell} = await mergeOnce(page);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [780, 1688]);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    await page.screenshot({path: path.join(output, 'web-390x844@3-ingame.png')});
    // Each frame of the move drew only what changed: what it left on the canvas is the
    // whole frame.
    const shown = await page.evaluate(() => canvas.toDataURL());
    await stateLine(page, 3);
    const whole = await page.evaluate(() => canvas.toDataURL());
    if (shown != whole) {
      fs.writeFileSync(path.join(output, 'web-390x844@3-shown.png'), Buffer.from(shown.split(',')[1], 'base64'));
      fs.writeFileSync(path.join(output, 'web-390x844@3-whole.png'), Buffer.from(whole.split(',')[1], 'base64'));
    }
    assert.ok(shown == whole, `the canvas after the move is not the whole frame (both in ${output})`);
    await context.close();
  });

  it('takes a swipe, a slide past the slop, a long press and a two-finger touch for no tap, and a wobbly tap after them still merges', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const another = ['wait 240', 'wait-idle', 'dump-state'];
    await page.goto(pageUrl(server.origin, {seed: 31, script: [...kFirstStart, ...another, ...another, ...another, ...another]}));
    let before = await stateLine(page, 1);
    const ratio = await bufferRatio(page);
    // The tap's slop is 16 points (CSS pixels) in any buffer: a slide of 20 is no tap, a
    // wobble of 10 is one, whatever the buffer's pixels per point.
    const points = (at, dx) => [at[0] + dx * ratio, at[1]];
    // Each gesture ends on a group that a tap would merge, on the board as it finds it (so
    // that one gesture taken for a tap does not hide what the next does); the swipe begins
    // on the cell farthest from it, and the second finger lands there.
    const ends = (state) => {
      const cell = mergeableCell(state.board, state.game.targetNumber);
      assert.ok(cell, `no mergeable cell on ${JSON.stringify(state.board)}`);
      const lift = state.cellCentres[cell[0]][cell[1]];
      const distance = (p) => Math.hypot(p[0] - lift[0], p[1] - lift[1]);
      const far = state.cellCentres.flat().reduce((a, b) => (distance(b) > distance(a) ? b : a));
      return {cell, lift, far, cssPixels: distance(far) / ratio};
    };
    const gestures = {
      'a swipe': ({lift, far, cssPixels}) => {
        assert.ok(cssPixels > 200, `the swipe is only ${cssPixels} CSS pixels long`);
        const along = (t) => [far[0] + (lift[0] - far[0]) * t, far[1] + (lift[1] - far[1]) * t];
        return [['pointerdown', far, 7], ['pointermove', along(0.25), 7], ['pointermove', along(0.5), 7],
          ['pointermove', along(0.75), 7], ['pointermove', lift, 7], ['pointerup', lift, 7]];
      },
      'a slide of 20 points': ({lift}) =>
        [['pointerdown', points(lift, -10), 7], ['pointermove', lift, 7], ['pointerup', points(lift, 10), 7]],
      'a press held for 0.7 s': ({lift}) => [['pointerdown', lift, 7], 700, ['pointerup', lift, 7]],
      'a two-finger touch': ({lift, far}) =>
        [['pointerdown', lift, 7], ['pointerdown', far, 8], ['pointerup', lift, 7], ['pointerup', far, 8]],
    };
    const merged = [];
    let line = 1;
    for (const [what, steps] of Object.entries(gestures)) {
      await gesture(page, steps(ends(before)));
      const after = await stateLine(page, ++line);
      if (JSON.stringify(after.board) != JSON.stringify(before.board) || after.game.score != before.game.score)
        merged.push(what);
      before = after;
    }
    assert.deepEqual(merged, [], 'these were taken for taps');
    const {cell, lift} = ends(before);
    await gesture(page, [['pointerdown', points(lift, -5), 7], ['pointermove', lift, 7], ['pointerup', points(lift, 5), 7]]);
    assert.deepEqual(mergeProblems(before, await stateLine(page, ++line), ...cell), []);
    await context.close();
  });
});

describe('a page asked for something wrong', () => {
  const cases = [
    {query: {art: 'purple'}, says: /--art/},
    {query: {seed: 'soon'}, says: /--seed/},
    {query: {script: ['wait-idle', 'tap-cell banana']}, says: /script line 2/},
  ];
  for (const {query, says} of cases) {
    it(`says why on the page: ${JSON.stringify(query)}`, async () => {
      const page = await newPage();
      await page.goto(pageUrl(server.origin, query));
      await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('numrise-status')?.textContent),
                                 {timeout: 30000}, says.source);
      await page.close();
    });
  }
});

describe('a browser that will not keep the game', () => {
  it('plays on when the storage is full, and says so once', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    const said = [];
    page.on('console', (message) => { if (message.text().includes('changes not written')) said.push(message.text()); });
    await page.goto(pageUrl(server.origin, {seed: 21, script: [...kFirstStart, 'wait 240', 'wait-idle', 'dump-state']}));
    for (let move = 1; move <= 2; ++move) {
      const before = await stateLine(page, move);
      const cell = mergeableCell(before.board, before.game.targetNumber);
      assert.ok(cell, `no mergeable cell on ${JSON.stringify(before.board)}`);
      await tapAt(page, before.cellCentres[cell[0]][cell[1]]);
      assert.deepEqual(mergeProblems(before, await stateLine(page, move + 1), ...cell), [], `move ${move}`);
    }
    await context.close();
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], /full/);
  });
});

describe('the browser store and the desktop store', () => {
  // The browser keeps a store as one item: {"key":[kind, value], ...}.
  const toItem = (rows) => JSON.stringify(Object.fromEntries(rows.map((r) => [r.key, [r.kind, r.value]])));
  const toRows = (item) => Object.entries(JSON.parse(item)).map(([key, [kind, value]]) => ({key, kind, value}));

  it('reads what the desktop wrote, and the desktop reads what the browser wrote', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(`${server.origin}/manifest.webmanifest`);
    await page.evaluate((name, item) => localStorage.setItem(name, item), kStoreItem, toItem(fixture.rows));
    await page.goto(pageUrl(server.origin, {seed: 12, script: kTapWindow}));
    const {first, second} = await mergeOnce(page);
    assert.deepEqual(first.board, fixture.expected.board);
    for (const [field, value] of Object.entries(fixture.expected.game)) assert.equal(first.game[field], value, field);

    // Leaving the page saves; the desktop then opens a store made of the browser's item.
    await page.goto(`${server.origin}/manifest.webmanifest`);
    const item = await page.evaluate((name) => localStorage.getItem(name), kStoreItem);
    await context.close();
    const folder = fs.mkdtempSync(path.join(output, 'desktop-store-'));
    execFileSync('python3', ['-c', `
import json, sqlite3, sys
rows = json.load(sys.stdin)
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")
db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", [(r["key"], r["kind"], r["value"]) for r in rows])
db.commit()`, path.join(folder, 'prefs.sqlite')], {input: JSON.stringify(toRows(item))});
    const script = path.join(folder, 'dump.txt');
    fs.writeFileSync(script, 'wait-idle\ndump-state\nquit\n');
    const line = execFileSync(desktop, ['--headless', '--data-dir', folder, '--seed', '3', '--script', script],
                              {encoding: 'utf8'}).split('\n').find((l) => l.startsWith('{'));
    const read = JSON.parse(line);
    assert.deepEqual(read.board, second.board);
    for (const field of ['score', 'bestScore', 'star', 'bestNumber'])
      assert.equal(read.game[field], second.game[field], field);
  });
});
