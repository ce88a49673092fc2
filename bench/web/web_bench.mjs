// Measures the browser build in headless Chromium: the download (raw and gzip), the time
// from the start of the page's load to the first frame shown and to a ready board, and
// what a frame costs the game while the built-in player makes moves. Prints a table and,
// last, one JSON line. It measures and never fails on a number.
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

function quantile(sorted, q) { return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : null; }
function median(values) { return quantile([...values].sort((a, b) => a - b), 0.5); }

function downloadSizes() {
  const files = {wasm: ['numrise.wasm'], js: ['numrise.js', 'crypto.mjs'], data: ['numrise.data'], page: ['numrise.html', 'sw.js', 'manifest.webmanifest']};
  const noble = fs.readdirSync(path.join(buildWeb, 'noble'), {recursive: true}).filter((f) => f.endsWith('.js'));
  files.js.push(...noble.map((f) => path.join('noble', f)));
  const sizes = {};
  for (const [part, names] of Object.entries(files)) {
    let raw = 0, gzip = 0;
    for (const name of names) {
      const bytes = fs.readFileSync(path.join(buildWeb, name));
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, {level: 9}).length;
    }
    sizes[part] = {raw, gzip};
  }
  sizes.total = Object.values(sizes).reduce((t, s) => ({raw: t.raw + s.raw, gzip: t.gzip + s.gzip}), {raw: 0, gzip: 0});
  return sizes;
}

async function startOnce(browser, origin, run) {
  // A fresh context each time: nothing cached, no offline worker, no saved game.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  await page.goto(pageUrl(origin, {seed: 7 + run, script: ['wait-idle', 'dump-state']}));
  await stateLine(page, 1);
  const times = await page.evaluate(() => ({firstFrame: Module.numriseWeb.firstFrame, ready: Module.numriseFirstState}));
  await context.close();
  return times;
}

async function frameCosts(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  // The board's first dump marks the end of the start; the frames after it are the moves'.
  await page.goto(pageUrl(origin, {seed: 7, script: ['wait-idle', 'dump-state']}) + `&autoplay=${kMoves}`);
  await stateLine(page, 2, 120000);
  const frames = await page.evaluate(
      () => Module.numriseWeb.frames.filter(([at]) => at > Module.numriseFirstState).map(([, cost]) => cost));
  await context.close();
  return frames;
}

const server = await serve(buildWeb);
const browser = await launch(puppeteer, freshProfile());
try {
  const sizes = downloadSizes();
  const starts = [];
  for (let run = 0; run < kStartRuns; ++run) starts.push(await startOnce(browser, server.origin, run));
  const frames = (await frameCosts(browser, server.origin)).sort((a, b) => a - b);
  const result = {
    download: sizes,
    firstFrameMs: median(starts.map((s) => s.firstFrame)),
    readyBoardMs: median(starts.map((s) => s.ready)),
    frameMsDuringMoves: {median: quantile(frames, 0.5), p99: quantile(frames, 0.99), max: frames.at(-1), frames: frames.length},
  };
  const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
  console.log('browser build (headless Chromium, software WebGL)');
  for (const [part, s] of Object.entries(sizes)) console.log(`  download ${part.padEnd(5)}  ${kib(s.raw).padStart(9)} raw  ${kib(s.gzip).padStart(9)} gzip`);
  console.log(`  page load to first frame / ready board   ${result.firstFrameMs.toFixed(0)} ms / ${result.readyBoardMs.toFixed(0)} ms (median of ${kStartRuns})`);
  const f = result.frameMsDuringMoves;
  console.log(`  frame cost during ${kMoves} moves (median / p99 / max)   ${f.median.toFixed(2)} / ${f.p99.toFixed(2)} / ${f.max.toFixed(2)} ms over ${f.frames} frames`);
  console.log(JSON.stringify({web: result}));
} finally {
  await browser.close();
  await server.close();
}
