// The web build's figures for bench/figures.sh, one "key value" a line: the page's download
// (raw, gzip, brotli), navigation to the first drawn frame and to the main menu in headless
// Chromium, and the game's frame in level 1 under the autopilot: the time the browser spends in
// the game's animation-frame callback, and the time from one animation frame to the next (what
// a player sees), each as median and p99 of FRAMES frames after a settling second.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch } = require('./page');

const dir = process.argv[2] || path.join(__dirname, '..', '..', 'build-web');
const frames = Number(process.argv[3] || 300);
const [width, height] = (process.argv[4] || '1280x720').split('x').map(Number);

function sizes() {
  const files = ['index.html', 'skypark.js', 'skypark.wasm', 'skypark.data'];
  const sum = (suffix) => files.reduce((n, f) => n + fs.statSync(path.join(dir, f + suffix)).size, 0);
  console.log('web_raw_bytes ' + sum(''));
  console.log('web_gz_bytes ' + sum('.gz'));
  if (files.every((f) => fs.existsSync(path.join(dir, f + '.br')))) console.log('web_br_bytes ' + sum('.br'));
}

// When (ms after navigation) the console first says each of the texts.
function stamp(page, texts) {
  return page.evaluateOnNewDocument((wanted) => {
    window.skyparkStamps = {};
    const log = console.log.bind(console);
    console.log = (...args) => {
      const line = args.join(' ');
      for (const w of wanted) if (line.includes(w) && !(w in window.skyparkStamps)) window.skyparkStamps[w] = performance.now();
      log(...args);
    };
  }, texts);
}

// Times each animation-frame callback the page runs (the game's frame).
function timeFrames(page) {
  return page.evaluateOnNewDocument(() => {
    window.skyparkFrameMs = [];
    window.skyparkFrameAt = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((t) => {
      const start = performance.now();
      cb(t);
      const end = performance.now();
      if (window.skyparkFirstFrame === undefined) window.skyparkFirstFrame = end;
      window.skyparkFrameMs.push(end - start);
      window.skyparkFrameAt.push(t);
    });
  });
}

const pct = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

(async () => {
  sizes();
  const server = await serve(dir);
  const { browser, profile } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    const menu = '{"scene":"Main Menu"}';
    await stamp(page, [menu]);
    await timeFrames(page);
    const script = path.join(dir, 'test-scripts', 'menu.jsonl');
    fs.mkdirSync(path.dirname(script), { recursive: true });
    fs.writeFileSync(script, '{"until": {"scene": "Main Menu"}, "timeout": 30}\n{"print": "scene"}\n');
    await page.goto(server.url + '?script=test-scripts/menu.jsonl', { waitUntil: 'load' });
    await page.waitForFunction(() => window.skyparkExit !== undefined, { timeout: 300000, polling: 200 });
    const stamps = await page.evaluate(() => window.skyparkStamps);
    console.log('web_first_frame_ms ' + Math.round(await page.evaluate(() => window.skyparkFirstFrame)));
    console.log('web_menu_ms ' + Math.round(stamps[menu]));
    await page.close();

    const level = await browser.newPage();
    await level.setViewport({ width, height });
    await timeFrames(level);
    const args = ['--scene', 'Game Play', '--autopilot', '--frames', String(frames + 120)].map((a) => 'arg=' + encodeURIComponent(a));
    await level.goto(server.url + '?' + args.join('&'), { waitUntil: 'load' });
    await level.waitForFunction((n) => window.skyparkExit !== undefined || window.skyparkFrameMs.length >= n,
                                { timeout: 600000, polling: 500 }, frames + 60);
    const ms = (await level.evaluate(() => window.skyparkFrameMs)).slice(60, 60 + frames).sort((a, b) => a - b);
    console.log('web_frame_median_ms ' + pct(ms, 0.5).toFixed(2));
    console.log('web_frame_p99_ms ' + pct(ms, 0.99).toFixed(2));
    const at = (await level.evaluate(() => window.skyparkFrameAt)).slice(60, 61 + frames);
    const gaps = at.slice(1).map((t, i) => t - at[i]).sort((a, b) => a - b);
    console.log('web_paced_median_ms ' + pct(gaps, 0.5).toFixed(2));
    console.log('web_paced_p99_ms ' + pct(gaps, 0.99).toFixed(2));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error('web figures: ' + e.message);
  process.exit(1);
});
