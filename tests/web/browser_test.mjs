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
// From a first start in English: the pause panel, the gear by the keys, then the language
// row pressed from English on to Japanese, the tenth.
const kToJapaneseOnTheCard = ['wait-idle', 'key Escape', 'wait-idle', 'key Escape', 'wait 20', 'key Down', 'key Down',
                              'key Down', 'key Left', 'key space', 'wait 20', 'key Down', 'key Down',
                              ...Array(9).fill('key space')];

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

// Waits until the page's program runs, through the navigations the page makes itself (a
// redirect, a reload on a new build).
async function untilStarted(page, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      await page.waitForFunction(() => document.readyState == 'complete' && typeof Module == 'object' &&
                                       Module.calledRun === true, {timeout: Math.max(1, deadline - Date.now()), polling: 50});
      return;
    } catch (e) {
      if (Date.now() >= deadline || !/context was destroyed|navigation/i.test(e.message)) throw e;
    }
  }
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

  it('starts with the network gone once the page has been loaded, from the page or the site root', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline worker controls the page');
    const before = await stateLine(page, 1);
    await server.close();
    try {
      await page.goto(pageUrl(server.origin, {seed: 5, script: ['wait-idle', 'dump-state']}));
      const offline = await stateLine(page, 1);
      assert.deepEqual(offline.board, before.board);
      await page.goto(`${server.origin}/`);
      await untilStarted(page);
      assert.match(await page.evaluate(() => location.pathname), /\/numrise\.html$/);
    } finally {
      // (A server on another port: another origin, which no worker serves yet.)
      server = await serve(path.resolve(buildWeb));
    }
  });

  it('asks for no frames while the board is at rest, and a tap wakes it at once', async () => {
    // A start whose script ends at rest: from then on the page looks again once a second,
    // and a tap runs a frame right away.
    await page.goto(pageUrl(server.origin, {seed: 5, script: ['wait-idle', 'dump-state']}));
    await stateLine(page, 1);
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

  it('keeps the game inside the safe area of a screen with a notch and a home bar', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', {insets});
    await page.goto(pageUrl(server.origin, {seed: 31, script: kFirstStart}));
    const {first, second, cell} = await mergeOnce(page);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    const box = await page.evaluate(() => {
      const r = canvas.getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, left: r.left, right: r.right, pixels: [canvas.width, canvas.height]};
    });
    // The drawing buffer has two pixels to a CSS pixel at most, where this phone has three.
    assert.deepEqual(box, {top: 47, bottom: 844 - 34, left: 0, right: 390, pixels: [780, (844 - 47 - 34) * 2]});
    await page.screenshot({path: path.join(output, 'web-390x844@3-safe-area.png')});
    await context.close();
  });
});

describe('the game without a mouse, or without sight', () => {
  it('names its canvas and tells a screen reader each merge and the score', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(pageUrl(server.origin, {seed: 7, script: kFirstStart}));
    const {second} = await mergeOnce(page);
    const canvas = await page.evaluate(() => [canvas.getAttribute('role'), canvas.getAttribute('aria-label')]);
    assert.equal(canvas[0], 'application');
    assert.match(canvas[1], /^numrise, a number-merge puzzle\./);
    const live = await page.evaluate(() => {
      const region = document.getElementById('numrise-live');
      return region && [region.getAttribute('aria-live'), region.textContent.trim()];
    });
    assert.ok(live, 'no live region on the page');
    assert.equal(live[0], 'polite');
    assert.match(live[1], new RegExp(`^\\d+ tiles merged into a \\d+\\. Score ${second.game.score}\\.`));
    assert.equal(second.ui.announcement, live[1]);
    await context.close();
  });

  it('tells the screen reader in the language of ?lang=', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(pageUrl(server.origin, {seed: 7, lang: 'ja', script: kFirstStart}));
    const {second} = await mergeOnce(page);
    const [label, live] = await page.evaluate(() => [canvas.getAttribute('aria-label'),
                                                     document.getElementById('numrise-live')?.textContent.trim()]);
    assert.equal(second.settings.language, 'ja');
    // Kana or kanji, and the score among the numbers.
    assert.match(live ?? '', /[\u3040-\u30ff\u4e00-\u9fff]/, `the live region says "${live}"`);
    assert.ok(live.includes(`スコア ${second.game.score}`), live);
    assert.equal(second.ui.announcement, live);
    assert.match(label, /^numrise、/);
    await page.screenshot({path: path.join(output, 'web-540x960-ja-merged.png')});
    await context.close();
  });

  it('draws the settings card whole in the language it changes to', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    // Nothing moves while the card is open, so that two pictures of it can be compared.
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await page.goto(pageUrl(server.origin, {seed: 7, script: [...kToJapaneseOnTheCard, 'wait 30', 'dump-state']}));
    const state = await stateLine(page, 1);
    assert.equal(state.settings.language, 'ja');
    assert.ok(state.ui.settingsCard, JSON.stringify(state.ui));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const fromDamage = await page.screenshot();
    // A resized drawing buffer is drawn whole; back at its size, the same frame again.
    await page.setViewport({width: 540, height: 961});
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.setViewport({width: 540, height: 960});
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const whole = await page.screenshot({path: path.join(output, 'web-540x960-settings-ja.png')});
    assert.ok(Buffer.compare(fromDamage, whole) == 0, 'the card drawn from its damage differs from the card drawn whole');
    await context.close();
  });

  it('moves the focus ring with the arrow keys and taps with Space', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(pageUrl(server.origin, {seed: 7, script: kFirstStart}));
    const first = await stateLine(page, 1);
    const cell = mergeableCell(first.board, first.game.targetNumber);
    assert.ok(cell, `no mergeable cell on ${JSON.stringify(first.board)}`);
    // The first arrow shows the ring on the middle cell; the rest walk it to the cell.
    await page.keyboard.press('ArrowLeft');
    const middle = Math.floor(first.board.length / 2);
    for (let c = middle; c > cell[1]; --c) await page.keyboard.press('ArrowLeft');
    for (let c = middle; c < cell[1]; ++c) await page.keyboard.press('ArrowRight');
    for (let r = middle; r > cell[0]; --r) await page.keyboard.press('ArrowDown');
    for (let r = middle; r < cell[0]; ++r) await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Space');
    const second = await stateLine(page, 2);
    assert.deepEqual(second.ui.focus, cell);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    await context.close();
  });

  it('starts with reduced motion where the page prefers it', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await page.goto(pageUrl(server.origin, {seed: 7, script: ['wait-idle', 'dump-state']}));
    const state = await stateLine(page, 1);
    assert.deepEqual(state.settings, {language: 'en', palette: 'standard', reducedMotion: true, largeText: false});
    await context.close();
  });
});

describe('the rules in the page and on the desktop', () => {
  // The boards of twenty seeds, as every build deals them (tests/board/golden_deals.json).
  const golden = JSON.parse(fs.readFileSync(path.join(here, '..', 'board', 'golden_deals.json'), 'utf8'));
  const desktopLine = (args, input) =>
    execFileSync(desktop, args, {encoding: 'utf8', input}).split('\n').find((l) => l.startsWith('{'));

  it('deals the boards of twenty seeds as the desktop deals them', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    const folder = fs.mkdtempSync(path.join(output, 'deals-'));
    const script = path.join(folder, 'dump.txt');
    fs.writeFileSync(script, 'wait-idle\ndump-state\nquit\n');
    assert.equal(Object.keys(golden).length, 20);
    for (const [seed, board] of Object.entries(golden)) {
      await page.goto(pageUrl(server.origin, {seed, script: ['wait-idle', 'dump-state']}));
      const dealt = await stateLine(page, 1);
      // Leaving the page saves its board: the store is emptied for the next seed's deal.
      await page.goto(`${server.origin}/manifest.webmanifest`);
      await page.evaluate(() => localStorage.clear());
      const desktopDeal = JSON.parse(desktopLine(['--headless', '--seed', seed, '--data-dir', path.join(folder, seed),
                                                  '--script', script]));
      assert.deepEqual(dealt.board, desktopDeal.board, `seed ${seed}: the page and the desktop`);
      assert.deepEqual(dealt.board, board, `seed ${seed}: the page and the golden board`);
      assert.equal(dealt.record, `1.s${seed}.n5.k0.u5.b30.`);
      assert.equal(desktopDeal.record, dealt.record);
    }
    await context.close();
  });

  it('plays the records of desktop games to the ends the desktop replays them to', async () => {
    // Whole games of the desktop's built-in player, as its list of best games keeps them.
    const folder = fs.mkdtempSync(path.join(output, 'records-'));
    execFileSync(desktop, ['--headless', '--seed', '21', '--autoplay', '400', '--data-dir', folder]);
    const script = path.join(folder, 'dump.txt');
    fs.writeFileSync(script, 'dump-state\nquit\n');
    const games = JSON.parse(desktopLine(['--headless', '--data-dir', folder, '--script', script])).leaderboard;
    assert.ok(games.length >= 2, JSON.stringify(games));
    const page = await newPage();
    for (const {record, score} of games.slice(0, 3)) {
      const expected = JSON.parse(desktopLine(['--replay', '-'], record));
      assert.equal(expected.score, score);
      await page.goto(pageUrl(server.origin, {replay: record}));
      assert.deepEqual(await stateLine(page, 1), expected, record);
    }
    // The first action the game would not take, named on the page.
    await page.goto(pageUrl(server.origin, {replay: '1.s3.n5.k0.u5.b30.Z'}));
    await page.waitForFunction(() => /action 1 \(break 0,0\): 0 stars/.test(document.getElementById('numrise-status')?.textContent),
                               {timeout: 30000});
    await page.close();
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

describe('a page in the player\'s language', () => {
  // Each page plays and closes: the profile has one game at a time.
  const play = async (setUp, query) => {
    const page = await newPage();
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    await setUp(page);
    await page.goto(pageUrl(server.origin, {seed: 61, script: ['wait-idle', 'key Escape', 'wait 2', 'dump-state'],
                                            ...query}));
    const state = await stateLine(page, 1);
    const loading = await page.evaluate(() => numrisePageText('loading'));
    await page.close();
    return {state, loading, said};
  };
  const languages = (list) => (page) => page.evaluateOnNewDocument((tags) => {
    Object.defineProperty(navigator, 'languages', {get: () => tags});
    Object.defineProperty(navigator, 'language', {get: () => tags[0]});
  }, list);

  it('speaks the first of the browser\'s languages that the game has, the game and the page alike', async () => {
    const {state, loading} = await play(languages(['sv-SE', 'ru-RU', 'en-US']), {});
    assert.equal(state.settings.language, 'ru');
    assert.equal(state.ui.goalLabel, 'Цель 8');
    assert.equal(loading, 'Загрузка…');
  });

  it('takes ?lang= before the browser\'s languages, with the packed CJK fonts for its glyphs', async () => {
    const {state, loading, said} = await play(languages(['de-DE']), {lang: 'ja'});
    assert.equal(state.settings.language, 'ja');
    assert.equal(state.ui.goalLabel, '目標 8');
    assert.equal(loading, '読み込み中…');
    assert.deepEqual(said.filter((line) => /^Graphics: |^language \S+: /.test(line)), [], 'a font or a catalogue did not load');
  });

  it('shows its loading line in the language last chosen on the settings card', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await page.goto(pageUrl(server.origin, {seed: 7, script: [...kToJapaneseOnTheCard, 'wait 30', 'dump-state']}));
    assert.equal((await stateLine(page, 1)).settings.language, 'ja');
    await page.close();
    // The line as it was when the game took the page over.
    const again = await newPage(context);
    await again.evaluateOnNewDocument(() => {
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.removedNodes) if (node.id == 'numrise-status') globalThis.loadingLine = node.textContent;
        }
      }).observe(document, {childList: true, subtree: true});
    });
    await again.goto(pageUrl(server.origin, {seed: 7, script: ['wait-idle', 'dump-state']}));
    assert.equal((await stateLine(again, 1)).settings.language, 'ja');
    assert.equal(await again.evaluate(() => globalThis.loadingLine), '読み込み中…');
    await context.close();
  });

  it('speaks English where the browser asks for no language the game has', async () => {
    const {state, loading} = await play(languages(['sv-SE', 'zh-TW']), {});
    assert.equal(state.settings.language, 'en');
    assert.equal(state.ui.goalLabel, 'Goal 8');
    assert.equal(loading, 'Loading…');
  });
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

describe('a store that breaks at every start', () => {
  it('keeps only the newest three of its broken copies', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.goto(`${server.origin}/manifest.webmanifest`);
    // Suffixes of unequal lengths: the newest is the largest number, not the last text.
    const earlier = ['9', '10', '200', '3000'];
    const otherStore = 'numrise:/elsewhere/prefs.sqlite.broken-5';
    await page.evaluate((name, suffixes, other) => {
      localStorage.setItem(name, 'not a store');
      for (const suffix of suffixes) localStorage.setItem(`${name}.broken-${suffix}`, 'an earlier broken store');
      localStorage.setItem(other, 'another store\'s');
    }, kStoreItem, earlier, otherStore);
    await page.goto(pageUrl(server.origin, {seed: 4, script: ['wait-idle', 'dump-state']}));
    await stateLine(page, 1);
    const names = await page.evaluate(() => Object.keys(localStorage));
    await context.close();
    const kept = names.filter((n) => n.startsWith(`${kStoreItem}.broken-`)).map((n) => n.slice(kStoreItem.length + 8));
    assert.equal(kept.length, 3, `kept ${kept.join(', ')}`);
    assert.ok(kept.includes('3000') && kept.includes('200'), `kept ${kept.join(', ')}`);
    assert.ok(kept.some((s) => Number(s) > 1e9), `this start's copy is not kept: ${kept.join(', ')}`);
    assert.ok(names.includes(otherStore), 'another store\'s copy was removed');
  });
});

describe('a new build on the server', () => {
  // Two builds made from this one: each numrise.js and numrise.wasm carries its build's
  // letter, and numrise.js notes which wasm it instantiated, so a page tells what it runs.
  const kWasmMark = 'numrise-test-build';
  const shim = (letter) => `(() => {
  const seen = globalThis.numriseBuilds = {js: '${letter}', wasm: null};
  const note = (module) => {
    const marks = WebAssembly.Module.customSections(module, '${kWasmMark}');
    seen.wasm = marks.length ? new TextDecoder().decode(marks[0]) : 'unmarked';
  };
  const streaming = WebAssembly.instantiateStreaming;
  if (streaming) WebAssembly.instantiateStreaming = async (...a) => { const r = await streaming(...a); note(r.module); return r; };
  const plain = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...a) => {
    const r = await plain(...a);
    note(r.module || a[0]);
    return r;
  };
})();
`;
  const customSection = (name, text) => {
    const leb = (n) => { const out = []; do { out.push((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)); n >>>= 7; } while (n); return out; };
    const body = [...leb(name.length), ...Buffer.from(name), ...Buffer.from(text)];
    return Buffer.from([0, ...leb(body.length), ...body]);
  };
  const served = (name) => /\.(html|m?js|wasm|data|webmanifest|png|txt)$/.test(name) && !name.startsWith('CMake') &&
                           name !== 'sw.js';
  const makeBuild = (name, letters) => {
    const folder = path.join(output, 'builds', name);
    fs.rmSync(folder, {recursive: true, force: true});
    fs.mkdirSync(folder, {recursive: true});
    for (const file of fs.readdirSync(buildWeb).filter(served)) fs.copyFileSync(path.join(buildWeb, file), path.join(folder, file));
    fs.writeFileSync(path.join(folder, 'numrise.js'), shim(letters.js) + fs.readFileSync(path.join(buildWeb, 'numrise.js')));
    fs.appendFileSync(path.join(folder, 'numrise.wasm'), customSection(kWasmMark, letters.wasm));
    execFileSync('cmake', [`-DDIR=${folder}`, `-DTEMPLATE=${path.join(here, '../../web/sw.js.in')}`, '-P',
                           path.join(here, '../../web/ServiceWorker.cmake')]);
    return folder;
  };
  // A site half way through being replaced: B's worker and wasm, A's numrise.js.
  const halfPut = (a, b) => {
    const folder = makeBuild('half', {js: 'A', wasm: 'B'});
    for (const file of ['sw.js', 'numrise.wasm']) fs.copyFileSync(path.join(b, file), path.join(folder, file));
    fs.copyFileSync(path.join(a, 'numrise.js'), path.join(folder, 'numrise.js'));
    return folder;
  };

  it('is taken up whole: a page never runs one build\'s numrise.js with another\'s numrise.wasm', async () => {
    const a = makeBuild('A', {js: 'A', wasm: 'A'});
    const b = makeBuild('B', {js: 'B', wasm: 'B'});
    const half = halfPut(a, b);
    const site = await serve(a);
    const context = await browser.createBrowserContext();
    const ran = [];
    const start = async (page) => {
      await page.goto(pageUrl(site.origin, {seed: 1, script: ['wait-idle', 'dump-state']}));
      await stateLine(page, 1);
      const builds = await page.evaluate(() => globalThis.numriseBuilds);
      ran.push(builds);
      return `${builds.js}/${builds.wasm}`;
    };
    // Asks the worker to look for a new build and waits until that has been taken in or
    // refused: a worker is waiting, or another is active than before.
    const updateSettled = (page) => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const before = registration.active;
      await registration.update().catch(() => {});
      while (registration.installing) await new Promise((r) => setTimeout(r, 20));
      return {waiting: !!registration.waiting, replaced: registration.active !== before};
    });
    try {
      const first = await newPage(context);
      assert.equal(await start(first), 'A/A');
      await first.evaluate(() => navigator.serviceWorker.ready);
      assert.equal(await start(first), 'A/A');
      assert.ok(await first.evaluate(() => !!navigator.serviceWorker.controller), 'the worker controls the page');

      site.use(half);
      const refused = await updateSettled(first);
      assert.deepEqual(refused, {waiting: false, replaced: false}, 'a half-replaced site was taken as a build');
      assert.equal(await start(first), 'A/A');

      // B arrives while a second page is starting: its numrise.js is in, its wasm not yet.
      site.use(b);
      const second = await newPage(context);
      await second.evaluateOnNewDocument(() => {
        // Two pages play at once here, as in a browser without Web Locks: the one-tab lock
        // has its own test, and this one is about which build each page runs.
        Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
        const fetchNow = window.fetch;
        const released = () => sessionStorage.getItem('numrise-release') !== null;
        window.fetch = (what, options) => String(what.url || what).includes('numrise.wasm') && !released()
          ? new Promise((resolve) => {
            const held = setInterval(() => {
              if (!released()) return;
              clearInterval(held);
              resolve(fetchNow(what, options));
            }, 20);
          })
          : fetchNow(what, options);
      });
      await second.goto(pageUrl(site.origin, {seed: 2, script: ['wait-idle', 'dump-state']}));
      await updateSettled(first);
      await second.evaluate(() => sessionStorage.setItem('numrise-release', '1'));
      await stateLine(second, 1);
      const builds = await second.evaluate(() => globalThis.numriseBuilds);
      ran.push(builds);
      assert.equal(`${builds.js}/${builds.wasm}`, 'A/A', 'the page that started on A went on with another wasm');

      // With the other page gone, the next start of this one hands over to B before loading
      // its program and starts again, on B whole; A's files go.
      await first.close();
      let loads = 0;
      second.on('framenavigated', () => ++loads);
      assert.equal(await start(second), 'B/B');
      assert.equal(loads, 2, 'the page did not start again after the hand-over');
      // The old cache goes once the old worker has finished what it was doing.
      const oneCache = () => caches.keys().then((names) => names.filter((n) => n.startsWith('numrise-')).length == 1);
      await second.waitForFunction(oneCache, {timeout: 15000, polling: 100}).catch(async () => {
        assert.fail(`the old build's cache stays: ${await second.evaluate(() => caches.keys())}`);
      });
      assert.ok(await second.evaluate(() => !!navigator.serviceWorker.controller), 'B\'s worker controls the page');
      assert.deepEqual(ran.filter((r) => r.js !== r.wasm), [], 'a page ran one build\'s js with another\'s wasm');
    } finally {
      await context.close();
      await site.close();
    }
  });
});

describe('the game on a phone held sideways', () => {
  it('lays the bar beside a board as tall as the page, and turning the phone back restores the column', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(pageUrl(server.origin, {seed: 31, script: [...kFirstStart, 'wait 240', 'dump-state']}));
    const {first, second, cell} = await mergeOnce(page);
    assert.equal(first.ui.landscape, true);
    // The cells' centres lie a fifth of the board apart: the board takes most of the height.
    const pitch = Math.abs(first.cellCentres[1][0][1] - first.cellCentres[0][0][1]);
    // Cell centres are in the drawing buffer's pixels: two to a CSS pixel at most.
    assert.ok(pitch * first.board.length >= 0.8 * 390 * 2, `the board is ${pitch * first.board.length} px high`);
    assert.deepEqual(mergeProblems(first, second, ...cell), []);
    await page.screenshot({path: path.join(output, 'web-844x390@3-ingame.png')});
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const turned = await stateLine(page, 3);
    assert.equal(turned.ui.landscape, false);
    await context.close();
  });
});

describe('the game and the leaderboard server', () => {
  // The real server on a free port, whose CORS lets this page's site call it, over a
  // SQLite file of the test's own.
  let leaderboard;
  let host;
  let ownBrowser;
  let work;
  before(async () => {
    // Made here, when the block runs: a fresh checkout has no output folder yet when the
    // file is read.
    fs.mkdirSync(output, {recursive: true});
    work = fs.mkdtempSync(path.join(fs.mkdtempSync(path.join(output, 'leaderboard-')), 'run-'));
    const {spawn} = await import('node:child_process');
    leaderboard = spawn(path.join(path.dirname(desktop), 'numrise-server'),
      ['--listen', '127.0.0.1:0', '--database', `sqlite:${work}/server.sqlite`, '--allow-origin', server.origin,
       '--threads', '2'], {stdio: ['ignore', 'pipe', 'inherit']});
    const port = await new Promise((resolve, reject) => {
      leaderboard.stdout.on('data', (data) => {
        const found = /listening on 127\.0\.0\.1:(\d+)/.exec(String(data));
        if (found) resolve(found[1]);
      });
      leaderboard.on('exit', () => reject(new Error('the leaderboard server did not start')));
    });
    host = `http://127.0.0.1:${port}`;
    // A desktop player's daily game on the day's board.
    const data = path.join(work, 'desktop');
    execFileSync(desktop, ['--headless', '--daily', '--autoplay', '1000', '--leaderboard', host, '--data-dir', data]);
    fs.writeFileSync(path.join(work, 'sent.txt'), 'wait-idle\nwait-web\nquit\n');
    execFileSync(desktop, ['--headless', '--leaderboard', host, '--data-dir', data, '--script', path.join(work, 'sent.txt'),
      '--frames', '100000']);
    ownBrowser = await launch(puppeteer, freshProfile());
  });
  after(async () => {
    await ownBrowser?.close();
    leaderboard?.kill('SIGTERM');
  });

  it('registers the player renamed through the browser\'s prompt and shows everyone\'s board of the day', async () => {
    const page = await newPage(ownBrowser);
    const asked = [];
    page.on('dialog', (dialog) => { asked.push(dialog.message()); dialog.accept('  Ann  '); });
    // The pause panel's chart button, the stats card's Rename, then the list's second tab.
    const script = ['wait-idle', 'key Escape', 'wait-idle', 'press UI_PAUSE', 'wait 20', 'tap 102 182', 'wait 20',
      'tap 410 832', 'wait-web', 'dump-state', 'key Escape', 'wait 20', 'press UI_LEADER_BOARD', 'wait 20',
      'tap 370 796', 'wait-web', 'dump-state'];
    await page.goto(pageUrl(server.origin, {seed: 3, script}) + '&leaderboard=' + encodeURIComponent(host));
    const renamed = await stateLine(page, 1, 60000);
    assert.deepEqual(asked, ["Your name on everyone's board:"]);
    assert.equal(renamed.player.name, 'Ann');
    assert.equal(renamed.player.registered, true, JSON.stringify(renamed.player));
    assert.equal(renamed.player.id.length, 32);
    const board = await stateLine(page, 2, 60000);
    assert.equal(board.ui.leaderboardTab, 'everyone');
    assert.equal(board.player.today.status, 'ready', JSON.stringify(board.player.today));
    assert.equal(board.player.today.top.length, 1);
    assert.match(board.player.today.top[0].name, /^Player \d{4}$/);
    // Ann has no daily game yet: no line of her own.
    assert.equal(board.player.today.own, null);
    await page.close();
  });
});
