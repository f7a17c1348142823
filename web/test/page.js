// Drives the web build in the system's Chromium: serves build-web/ on 127.0.0.1 with
// web/serve.py, opens the page with an automation script (?script=...) and collects the
// driver's answers from the console.
'use strict';
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');

function findChromium() {
  if (process.env.SKYPARK_CHROMIUM) return process.env.SKYPARK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set SKYPARK_CHROMIUM)');
}

// web/serve.py on a free port; resolves to { url, stop }.
function serve(dir, extraFiles) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web', 'serve.py'), dir, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let seen = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('serve.py ended with ' + code)));
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
  });
}

async function launch() {
  const args = ['--use-angle=swiftshader-webgl', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skypark-chromium-'));
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  return { browser, profile };
}

// A page of the game playing script (lines of JSON); its answers arrive as parsed objects.
// view: puppeteer's viewport (width, height, isMobile, hasTouch, deviceScaleFactor).
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.console = [];
    this.waiters = [];
    page.on('console', (m) => this.onConsole(m.type(), m.text()));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  onConsole(type, text) {
    this.console.push(text);
    if (type === 'log' && text.startsWith('{')) {
      try {
        this.lines.push(JSON.parse(text));
      } catch (e) { /* not the driver's */ }
    }
    for (const w of [...this.waiters]) w();
  }

  // Resolves with the first answer (or console text) that test() accepts.
  waitFor(test, what, seconds = 180) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const hit = this.lines.find(test) || this.console.find((t) => typeof t === 'string' && test(t));
        if (hit !== undefined) { done(); resolve(hit); return true; }
        if (this.errors.length) { done(); reject(new Error('page error: ' + this.errors.join('; '))); return true; }
        return false;
      };
      const timer = setTimeout(() => { done(); reject(new Error('timed out waiting for ' + what + '; console: ' +
                                                                 this.console.slice(-20).join(' | '))); }, seconds * 1000);
      const waiter = () => check();
      const done = () => { clearTimeout(timer); this.waiters = this.waiters.filter((w) => w !== waiter); };
      if (!check()) this.waiters.push(waiter);
    });
  }

  exit(seconds) {
    return this.waitFor((t) => typeof t === 'string' && t.startsWith('skypark page: exit '), 'the end of the script', seconds)
      .then((t) => Number(t.slice('skypark page: exit '.length)));
  }
}

// prepare(page), when given, runs before the page loads (a stand-in for a device, say).
async function open(browser, url, view, prepare) {
  const page = await browser.newPage();
  await page.setViewport(view);
  const game = new GamePage(page);
  if (prepare) await prepare(page);
  await page.goto(url, { waitUntil: 'load' });
  return game;
}

// Writes an automation script into the served folder; returns its address there.
function writeScript(dir, name, lines) {
  fs.mkdirSync(path.join(dir, 'test-scripts'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'test-scripts', name), lines.map((l) => JSON.stringify(l)).join('\n') + '\n');
  return 'test-scripts/' + name;
}

// Until the page has written its data directory back to IndexedDB.
async function storageSettled(page) {
  await page.waitForFunction(() => window.skyparkStorage && !window.skyparkStorage().writing, { timeout: 30000 });
}

// The web build under test: SKYPARK_WEB_DIR, or build-web/.
const webDir = process.env.SKYPARK_WEB_DIR || path.join(root, 'build-web');

// One server of webDir and one browser for a test file: the answer's server and browser are
// there from before its first test, and closed after its last.
function sharedBrowser() {
  const shared = {};
  test.before(async () => {
    assert.ok(fs.existsSync(path.join(webDir, 'skypark.wasm')), 'no web build in ' + webDir + ' (tools/build-web)');
    shared.server = await serve(webDir);
    ({ browser: shared.browser, profile: shared.profile } = await launch());
  });
  test.after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) shared.server.stop();
    if (shared.profile) fs.rmSync(shared.profile, { recursive: true, force: true });
  });
  return shared;
}

// The page's pixels inside rect (window pixels; the whole window when not given), as RGBA bytes.
async function pixelsIn(page, rect) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, r) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    r = r || { x: 0, y: 0, width: img.width, height: img.height };
    return Array.from(g.getImageData(Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)).data);
  }, png, rect || null);
}

module.exports = { serve, launch, open, writeScript, storageSettled, sharedBrowser, pixelsIn, webDir, root };
