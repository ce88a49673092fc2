// What the browser test and the browser benchmark share: a static server for build-web/
// on 127.0.0.1, headless Chromium on a fresh profile, and the page's automation (the
// script in the query, the dump-state lines in <pre id="numrise-state">, taps and other
// gestures as dispatched pointer events).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the folder on a free port of 127.0.0.1, a folder's index.html for the folder, as
// a static host does; use(other) serves another folder from the next request on (a new
// build put in place), close() stops it (and with it the network, as far as the page can
// tell).
export async function serve(folder) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const name = pathname.endsWith('/') ? pathname + 'index.html' : pathname;
    const file = path.join(folder, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    use: (other) => { folder = other; },
    close: () => new Promise((resolve) => { for (const s of sockets) s.destroy(); server.close(resolve); }),
  };
}

export async function launch(puppeteer, profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
    // A dispatched tap is not the player's own, which a browser needs before it sounds.
    '--autoplay-policy=no-user-gesture-required',
    // Nothing but this machine's own server is reachable from the page.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args});
}

export function freshProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'numrise-chromium-')); }

export function pageUrl(origin, {seed, script, art, platform, replay, lang} = {}) {
  const query = new URLSearchParams();
  if (seed !== undefined) query.set('seed', String(seed));
  if (replay !== undefined) query.set('replay', replay);
  if (lang) query.set('lang', lang);
  if (art) query.set('art', art);
  if (platform) query.set('platform', platform);
  if (script) query.set('script', script.join('\n'));
  return `${origin}/numrise.html?${query}`;
}

// The count-th dump-state line of the page (1 = the first), parsed; fails on a stopped game.
export async function stateLine(page, count, timeoutMs = 30000) {
  const handle = await page.waitForFunction((n) => {
    const pre = document.getElementById('numrise-state');
    if (pre.dataset.failed) return {failed: pre.dataset.failed};
    const lines = pre.textContent.split('\n').filter((l) => l.startsWith('{'));
    return lines.length >= n ? {line: lines[n - 1]} : false;
  }, {timeout: timeoutMs, polling: 20}, count);
  const result = await handle.jsonValue();
  if (result.failed) throw new Error('the game stopped: ' + result.failed);
  return JSON.parse(result.line);
}

// Pointer events sent to the canvas as the browser sends a finger's: each step is
// [type, [x, y] in the game's window pixels, pointerId], or a number of milliseconds to
// wait before the next step.
export async function gesture(page, steps) {
  for (const step of steps) {
    if (typeof step == 'number') {
      await new Promise((resolve) => setTimeout(resolve, step));
      continue;
    }
    const [type, [x, y], pointerId] = step;
    await page.evaluate((t, px, py, id) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const ratio = canvas.width / box.width;
      canvas.dispatchEvent(new PointerEvent(t, {
        clientX: box.left + px / ratio, clientY: box.top + py / ratio, button: t == 'pointermove' ? -1 : 0,
        buttons: t == 'pointerup' ? 0 : 1, pointerId: id, pointerType: 'touch', isPrimary: id == 7, bubbles: true,
        cancelable: true,
      }));
    }, type, x, y, pointerId);
  }
}

// A press and release at a point of the board given in the game's window pixels.
export async function tapAt(page, at) { await gesture(page, [['pointerdown', at, 7], ['pointerup', at, 7]]); }
