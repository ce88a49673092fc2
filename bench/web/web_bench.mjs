// Measures the browser build in headless Chromium (software WebGL): the download (raw, and
// gzip and brotli as a host serves them), the time from the start of the page's load to
// the first frame shown and to a board ready for a tap, the longest task before that, when
// the music's samples are decoded, what a frame costs the game while the built-in player
// makes moves, and how many frames a second the page shows while the board moves. The start and the moves are measured on a page of 540x960 at pixel ratio 1
// and on a phone's 390x844 at ratio 3. Prints a table and, last, one JSON line. It
// measures and never fails on a number.
//   node web_bench.mjs BUILD_WEB
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

import {freshProfile, launch, pageUrl, serve, stateLine} from '../../tests/web/page_driver.mjs';

const buildWeb = path.resolve(process.argv[2]);
const puppeteer = createRequire(path.join(buildWeb, 'package.json'))('puppeteer-core');
const kStartRuns = 5;
const kMoves = 40;
const kShapes = {
  page: {width: 540, height: 960, deviceScaleFactor: 1},
  phone: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
};
// Two frames shown further apart than this are on either side of a pause between moves.
const kLongestFrameMs = 250;

function quantile(sorted, q) { return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : null; }
function median(values) { return quantile([...values].sort((a, b) => a - b), 0.5); }

// Each part's files, and the bytes a host sends for them: the shipped .gz and .br beside a
// file when there are, else the file compressed here at the highest level.
function downloadSizes() {
  const files = {wasm: ['numrise.wasm'], js: ['numrise.js', 'crypto.mjs'], data: ['numrise.data'], page: ['numrise.html', 'sw.js', 'manifest.webmanifest']};
  const noble = path.join(buildWeb, 'noble');
  if (fs.existsSync(noble)) {
    files.js.push(...fs.readdirSync(noble, {recursive: true}).filter((f) => f.endsWith('.js')).map((f) => path.join('noble', f)));
  }
  const shipped = (name, suffix, compress) => {
    const file = path.join(buildWeb, name + suffix);
    return fs.existsSync(file) ? fs.statSync(file).size : compress(fs.readFileSync(path.join(buildWeb, name))).length;
  };
  const gzip = (bytes) => zlib.gzipSync(bytes, {level: 9});
  const brotli = (bytes) => zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}});
  const sizes = {};
  let precompressed = 0;
  for (const [part, names] of Object.entries(files)) {
    const s = {raw: 0, gzip: 0, brotli: 0};
    for (const name of names) {
      if (!fs.existsSync(path.join(buildWeb, name))) continue;
      s.raw += fs.statSync(path.join(buildWeb, name)).size;
      s.gzip += shipped(name, '.gz', gzip);
      s.brotli += shipped(name, '.br', brotli);
      if (fs.existsSync(path.join(buildWeb, name + '.gz')) && fs.existsSync(path.join(buildWeb, name + '.br'))) ++precompressed;
    }
    sizes[part] = s;
  }
  sizes.total = Object.values(sizes).reduce((t, s) => ({raw: t.raw + s.raw, gzip: t.gzip + s.gzip, brotli: t.brotli + s.brotli}),
                                            {raw: 0, gzip: 0, brotli: 0});
  sizes.total.files = Object.values(files).flat().length;
  sizes.total.precompressed = precompressed;
  return sizes;
}

async function openPage(browser, shape) {
  // A fresh context each time: nothing cached, no offline worker, no saved game.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kShapes[shape]);
  return {context, page};
}

async function startOnce(browser, origin, shape, run) {
  const {context, page} = await openPage(browser, shape);
  // The tasks of 50 ms and more that held the page.
  await page.evaluateOnNewDocument(() => {
    window.numriseLongTasks = [];
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) window.numriseLongTasks.push({start: task.startTime, duration: task.duration});
    }).observe({type: 'longtask', buffered: true});
  });
  await page.goto(pageUrl(origin, {seed: 7 + run, script: ['wait-idle', 'dump-state']}));
  await stateLine(page, 1);
  // The music may still be decoding once the board is ready.
  await page.waitForFunction(() => Module.numriseWeb.decodeEnd !== undefined, {timeout: 10000}).catch(() => {});
  const times = await page.evaluate(() => ({
    firstFrame: Module.numriseWeb.firstFrame,
    ready: Module.numriseFirstState,
    musicDecoded: Module.numriseWeb.decodeEnd ?? null,
    longestTask: Math.max(0, ...window.numriseLongTasks.filter((t) => t.start < Module.numriseFirstState).map((t) => t.duration)),
  }));
  await context.close();
  return times;
}

async function moves(browser, origin, shape) {
  const {context, page} = await openPage(browser, shape);
  // The board's first dump marks the end of the start; the frames after it are the moves'.
  await page.goto(pageUrl(origin, {seed: 7, script: ['wait-idle', 'dump-state']}) + `&autoplay=${kMoves}`);
  await stateLine(page, 2, 300000);
  const frames = await page.evaluate(() => Module.numriseWeb.frames.filter(([at]) => at > Module.numriseFirstState));
  const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
  await context.close();
  const costs = frames.map(([, cost]) => cost).sort((a, b) => a - b);
  const shown = frames.filter(([, , presented]) => presented).map(([at]) => at);
  let moving = 0, intervals = 0;
  for (let i = 1; i < shown.length; ++i) {
    const gap = shown[i] - shown[i - 1];
    if (gap > kLongestFrameMs) continue;
    moving += gap;
    ++intervals;
  }
  return {
    frameMs: {median: quantile(costs, 0.5), p99: quantile(costs, 0.99), max: costs.at(-1), frames: costs.length},
    framesPerSecond: moving > 0 ? (intervals * 1000) / moving : null,
    drawingBuffer: buffer,
  };
}

const server = await serve(buildWeb);
const browser = await launch(puppeteer, freshProfile());
try {
  const result = {download: downloadSizes()};
  for (const shape of Object.keys(kShapes)) {
    const starts = [];
    for (let run = 0; run < kStartRuns; ++run) starts.push(await startOnce(browser, server.origin, shape, run));
    result[shape] = {
      firstFrameMs: median(starts.map((s) => s.firstFrame)),
      readyBoardMs: median(starts.map((s) => s.ready)),
      longestStartTaskMs: median(starts.map((s) => s.longestTask)),
      musicDecodedMs: starts.some((s) => s.musicDecoded === null) ? null : median(starts.map((s) => s.musicDecoded)),
      ...(await moves(browser, server.origin, shape)),
    };
  }
  const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
  console.log('browser build (headless Chromium, software WebGL)');
  for (const [part, s] of Object.entries(result.download))
    console.log(`  download ${part.padEnd(5)}  ${kib(s.raw).padStart(9)} raw  ${kib(s.gzip).padStart(9)} gzip  ${kib(s.brotli).padStart(9)} brotli`);
  const t = result.download.total;
  console.log(`  files shipped with .gz and .br beside them: ${t.precompressed} of ${t.files}`);
  for (const shape of Object.keys(kShapes)) {
    const r = result[shape];
    const {width, height, deviceScaleFactor} = kShapes[shape];
    console.log(`  ${width}x${height} at pixel ratio ${deviceScaleFactor} (drawing buffer ${r.drawingBuffer.join('x')}):`);
    console.log(`    page load to first frame / board ready for a tap   ${r.firstFrameMs.toFixed(0)} ms / ${r.readyBoardMs.toFixed(0)} ms (median of ${kStartRuns})`);
    console.log(`    longest task before the board is ready   ${r.longestStartTaskMs.toFixed(0)} ms; music decoded at ${r.musicDecodedMs === null ? 'the start' : r.musicDecodedMs.toFixed(0) + ' ms'}`);
    const f = r.frameMs;
    console.log(`    frame cost during ${kMoves} moves (median / p99 / max)   ${f.median.toFixed(2)} / ${f.p99.toFixed(2)} / ${f.max.toFixed(2)} ms over ${f.frames} frames`);
    console.log(`    frames shown per second while the board moves   ${r.framesPerSecond?.toFixed(1)}`);
  }
  console.log(JSON.stringify({web: result}));
} finally {
  await browser.close();
  await server.close();
}
