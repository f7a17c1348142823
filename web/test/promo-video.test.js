// The promotion video in the page (tools/test runs it with web.test.js): the sample catalogue
// from tools/promo-server, its full-screen MP4 played by the browser's own decoder into the
// promo's texture, to its end; a video the browser cannot play shows the end picture at once.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { open, writeScript, sharedBrowser, pixelsIn, webDir, root } = require('./page');

const catalogue = path.join(root, 'tools', 'promo-catalogue');
const view = { width: 640, height: 360 };
const promo = 'CrossPromotionFullScreen/FullScreenPromo';

// From the menu to the full-screen promo's close button; the test takes a screenshot when it
// sees each of the two marked lines, two seconds of the video apart.
const toTheEnd = [
  { set: { Privacy: 1 } },
  { until: { scene: 'Main Menu' }, timeout: 20 },
  { until: { active: 'Canvas/SmallPromo' }, timeout: 120 },
  { wait: 1 },
  { tap: 'Canvas/SmallPromo/Watch' },
  { wait: 1 },
  { locate: promo },
  { wait: 2 },
  { print: 'promotion' },
  { until: { active: promo + '/Close' }, timeout: 30 },
  { print: 'promotion' },
  { print: 'log' },
];

// tools/promo-server on a free port, serving dir; resolves to { base, stop }.
function promoServer(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools', 'promo-server'), '0', '--dir', dir],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('promo-server ended with ' + code)));
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /^(http:\/\/127\.0\.0\.1:\d+\/)\n/.exec(seen);
      if (m) resolve({ base: m[1], stop: () => server.kill() });
    });
  });
}

// Mean difference per channel, and the number of distinct colours in a.
function compare(a, b) {
  let diff = 0;
  const colours = new Set();
  for (let i = 0; i < a.length; i += 4) {
    for (let c = 0; c < 3; ++c) diff += Math.abs(a[i + c] - b[i + c]);
    colours.add((a[i] >> 4) << 8 | (a[i + 1] >> 4) << 4 | (a[i + 2] >> 4));
  }
  return { diff: diff / (a.length / 4 * 3), colours: colours.size };
}

// An MP4 cut where its pictures' data begins: whole headers, not one picture.
function beforeThePictures(file) {
  const mp4 = fs.readFileSync(file);
  for (let at = 0; at + 8 <= mp4.length; at += mp4.readUInt32BE(at)) {
    if (mp4.toString('latin1', at + 4, at + 8) === 'mdat') return mp4.subarray(0, at + 8);
  }
  throw new Error('no mdat box in ' + file);
}

const logText = (lines) => JSON.stringify(lines.filter((l) => 'log' in l));
const fullScreen = (lines, nth) => lines.filter((l) => 'promotion' in l)[nth].promotion.VideoCrossPromotionHandler.fullScreen;

const web = sharedBrowser();
let scratch;
test.before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'skypark-promo-')); });
test.after(() => { if (scratch) fs.rmSync(scratch, { recursive: true, force: true }); });

// Each run in a fresh browser context: nothing cached from the run before.
async function play(catalogueDir, name) {
  const promos = await promoServer(catalogueDir);
  const context = await web.browser.createBrowserContext();
  try {
    const url = web.server.url + '?script=' + writeScript(webDir, name, toTheEnd) + '&arg=--promo-base&arg=' + encodeURIComponent(promos.base);
    const game = await open(context, url, view);
    const shots = [];
    const located = await game.waitFor((l) => l.locate !== undefined, 'the full-screen promo', 600);
    shots.push(await pixelsIn(game.page, located.locate));
    await game.waitFor((l) => l.promotion !== undefined, 'two seconds into the promo', 600);
    shots.push(await pixelsIn(game.page, located.locate));
    assert.strictEqual(await game.exit(600), 0, 'the script failed: ' + game.console.slice(-10).join(' | '));
    return { lines: game.lines, shots };
  } finally {
    await context.close();
    promos.stop();
  }
}

test('the full-screen promo video plays through the browser into its texture, and a broken one shows the end picture', { timeout: 1800000 }, async () => {
  const played = await play(catalogue, 'promo-video.jsonl');
  const { diff, colours } = compare(played.shots[0], played.shots[1]);
  assert.ok(colours > 20, 'the promo shows no picture: ' + colours + ' colours');
  assert.ok(diff > 4, 'the promo picture stayed still: mean difference ' + diff.toFixed(2));
  const during = fullScreen(played.lines, 0);
  assert.strictEqual(during.playing, true);
  assert.ok(during.player.frame > 25, 'two seconds in, the video is at picture ' + during.player.frame);
  const ended = fullScreen(played.lines, 1);
  assert.strictEqual(ended.player.ended, true);
  assert.strictEqual(ended.endPicture, true);
  assert.strictEqual(ended.player.frameCount, 175);  // 7 s at 25 a second
  assert.ok(ended.player.frame > 150, 'the video ended at picture ' + ended.player.frame);
  assert.strictEqual(ended.player.sound, true, 'its sound track was not decoded');
  assert.ok(!logText(played.lines).includes('cannot play'), logText(played.lines));

  // The same catalogue with its full-screen video replaced by bytes that are no video, and the
  // small promos' (looping) cut before their first picture.
  const broken = path.join(scratch, 'catalogue');
  fs.cpSync(catalogue, broken, { recursive: true });
  fs.writeFileSync(path.join(broken, 'videos', 'cliffbikes.mp4'), 'this is not a video\n'.repeat(200));
  for (const name of ['harbourtugs.mp4', 'snowplough.mp4']) {
    const file = path.join(broken, 'videos', name);
    fs.writeFileSync(file, beforeThePictures(file));
  }
  const failed = await play(broken, 'promo-broken.jsonl');
  const shown = fullScreen(failed.lines, 1);
  assert.strictEqual(shown.endPicture, true);
  assert.strictEqual(shown.player.ended, true);
  assert.strictEqual(shown.player.frame, -1);
  const log = logText(failed.lines);
  assert.match(log, /VideoPlayer: cannot play [^"]*VideoCrossPromo_0\.mp4: not a video/);
  assert.match(log, /VideoPlayer: cannot play [^"]*VideoCrossPromo_[12]\.mp4: no pictures could be decoded/);
  const small = failed.lines.filter((l) => 'promotion' in l)[1].promotion.VideoCrossPromotionHandler.small;
  assert.strictEqual(small.player.ended, true);
});
