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
import {freshProfile, launch, pageUrl, serve, stateLine, tapAt} from './page_driver.mjs';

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
  // The page holds the profile's one game: later pages of this profile start once it is gone.
  after(() => page?.close());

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
    // The merge's clip has ended by now; the loop plays on.
    assert.deepEqual(await audio(), {state: 'running', playing: 1});
    afterMerge = second;
    fs.mkdirSync(output, {recursive: true});
    await page.screenshot({path: path.join(output, 'web-540x960-ingame.png')});
  });

  it('saves the moment the page is hidden, before another frame can run', async () => {
    // A phone may freeze a hidden page at once: the pause, and its save, cannot wait.
    // The settled move is stored already: the item is taken away to see it written again.
    const changed = await page.evaluate((name) => {
      localStorage.removeItem(name);
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      document.dispatchEvent(new Event('visibilitychange'));
      return localStorage.getItem(name) !== null;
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
});

describe('the game on a phone-shaped page', () => {
  it('draws at the device pixel ratio and takes a finger where it lands', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(pageUrl(server.origin, {seed: 31, script: kFirstStart}));
    const {first, second, cell} = await mergeOnce(page);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1170, 2532]);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    await page.screenshot({path: path.join(output, 'web-390x844@3-ingame.png')});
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
  it('plays on when the storage is full, and tells the player once', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    const said = [];
    page.on('console', (message) => { if (message.text().includes('changes not written')) said.push(message.text()); });
    // A dump every tenth of a second: a notice shown again by a later failed save (every
    // settled move tries one) could not slip between two of them.
    const dumps = 150;
    const script = ['wait-idle', 'dump-state', 'key Escape'];
    for (let i = 1; i < dumps; ++i) script.push('wait 6', 'dump-state');
    await page.goto(pageUrl(server.origin, {seed: 21, script}));
    const notice = "Progress can't be saved: the browser's storage for this page is full";
    assert.equal((await stateLine(page, 1)).ui.toast, notice, 'the start\'s failed save says so');
    let at = 1;
    let line = await stateLine(page, at);
    while (line.ui.toast !== '') line = await stateLine(page, ++at);
    for (let move = 1; move <= 2; ++move) {
      const before = line;
      const cell = mergeableCell(before.board, before.game.targetNumber);
      assert.ok(cell, `no mergeable cell on ${JSON.stringify(before.board)}`);
      await tapAt(page, before.cellCentres[cell[0]][cell[1]]);
      do line = await stateLine(page, ++at); while (line.state !== 1 || JSON.stringify(line.board) === JSON.stringify(before.board));
      assert.deepEqual(mergeProblems(before, line, ...cell), [], `move ${move}`);
    }
    await stateLine(page, dumps);
    const toasts = await page.evaluate(() => document.getElementById('numrise-state').textContent.split('\n')
                                                  .filter((l) => l.startsWith('{')).map((l) => JSON.parse(l).ui.toast));
    assert.deepEqual(toasts.filter((toast, i) => toast !== toasts[i - 1]), [notice, '']);
    await context.close();
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], /full/);
  });
});

describe('two tabs of the page in one profile', () => {
  // The first tab goes away closed, or into the browser's page cache by a visit elsewhere,
  // from which it comes back only to start again (and then waits in its turn).
  const cases = [
    {leaving: 'is closed', leave: (page) => page.close()},
    {leaving: 'goes to another page', leave: (page) => page.goto(`${server.origin}/icon-192.png`)},
  ];
  for (const {leaving, leave} of cases) {
    it(`plays in the first tab only; the second says so and starts on its last move once it ${leaving}`, async () => {
      const context = await browser.createBrowserContext();
      const first = await newPage(context);
      await first.goto(pageUrl(server.origin, {seed: 41, script: kFirstStart}));
      const {second: last} = await mergeOnce(first);

      const second = await newPage(context);
      await second.goto(pageUrl(server.origin, {seed: 42, script: ['wait-idle', 'dump-state']}));
      // Polled by hand: a wait of puppeteer's own is lost when a page comes back from the
      // page cache and reloads.
      const waiting = async (page) => {
        for (let poll = 0; poll < 300; ++poll) {
          const text = await page.evaluate(() => document.getElementById('numrise-status')?.textContent).catch(() => '');
          if (/open in another tab/.test(text)) return;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        assert.fail('no notice of the other tab');
      };
      await waiting(second);
      await second.screenshot({path: path.join(output, 'web-540x960-second-tab.png')});
      // Meanwhile the second tab neither plays nor writes.
      const item = () => second.evaluate((name) => localStorage.getItem(name), kStoreItem);
      const stored = await item();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.equal(await second.evaluate(() => document.getElementById('numrise-state').textContent), '');
      assert.equal(await item(), stored);

      await leave(first);
      const taken = await stateLine(second, 1);
      assert.deepEqual(taken.board, last.board);
      for (const field of ['score', 'bestScore', 'star', 'bestNumber', 'targetNumber'])
        assert.equal(taken.game[field], last.game[field], field);
      assert.equal(await second.evaluate(() => document.getElementById('numrise-status')), null, 'the notice stays');
      if (!first.isClosed()) {
        await first.goBack();
        await waiting(first);
      }
      await context.close();
    });
  }
});

describe('a tab that the system kills', () => {
  it('starts again on the board of its last settled move', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(pageUrl(server.origin, {seed: 51, script: kFirstStart}));
    const {second} = await mergeOnce(page);
    // No hide, no leave: the renderer is gone at once, as on a phone out of memory.
    const gone = new Promise((resolve) => page.once('error', resolve));
    const session = await page.createCDPSession();
    session.send('Page.crash').catch(() => {});
    await gone;
    const again = await newPage(context);
    await again.goto(pageUrl(server.origin, {seed: 52, script: ['wait-idle', 'dump-state']}));
    const restored = await stateLine(again, 1);
    assert.deepEqual(restored.board, second.board);
    for (const field of ['score', 'bestScore', 'star', 'bestNumber', 'targetNumber'])
      assert.equal(restored.game[field], second.game[field], field);
    await context.close();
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
