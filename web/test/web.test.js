// The web build in headless Chromium (tools/test runs it after building build-web/ and build/):
// the autopilot plays level 1 from the splash to the results at a desktop size and on a phone
// in landscape (touch), the coins survive a reload, and the desktop build on the same script
// gives the same scenes and coins.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { open, writeScript, storageSettled, sharedBrowser, pixelsIn, webDir, root } = require('./page');

const nativeGame = process.env.SKYPARK_GAME || path.join(root, 'build', 'skypark');

const toLevelOne = [
  { set: { Privacy: 1 } },
  { until: { scene: 'Main Menu' }, timeout: 20 },
  { print: 'scene' },
  { wait: 1 },
  { click: 'MainMenuScript.Play' },
  { until: { active: 'Canvas/Loading/Continue' }, timeout: 20 },
  { click: 'LoadingManager.SwitchScene' },
  { until: { scene: 'Level Selection' }, timeout: 20 },
  { print: 'scene' },
  { wait: 1 },
  { call: 'LevelSelection.LoadLevel', args: [1] },
  { click: 'LevelSelection.PlayGame' },
  { until: { active: 'Canvas/Loading/Continue' }, timeout: 20 },
  { click: 'LoadingManager.SwitchScene' },
  { until: { scene: 'Game Play' }, timeout: 20 },
  { print: 'scene' },
  { wait: 1 },
  { click: 'VehicleShowroom.SelectVehicle' },
  { wait: 2 },
  { autopilot: true },
  { until: { scene: 'Game Over' }, timeout: 150 },
  { print: 'scene' },
  { wait: 1 },
  { print: 'prefs' },
];
// The same run with a finger: the menus, the level's button and DRIVE tapped, the gas held.
const byTouch = [
  { set: { Privacy: 1 } },
  { until: { scene: 'Main Menu' }, timeout: 20 },
  { print: 'scene' },
  { wait: 1 },
  { locate: 'Canvas/Menu/PlaySlot/Play/Button' },
  { until: { active: 'Canvas/Loading/Continue' }, timeout: 30 },
  { wait: 0.5 },
  { locate: 'Canvas/Loading/Continue' },
  { until: { scene: 'Level Selection' }, timeout: 30 },
  { print: 'scene' },
  { wait: 1 },
  { call: 'LevelSelection.LoadLevel', args: [1] },
  { locate: 'Canvas/Play' },
  { until: { active: 'Canvas/Loading/Continue' }, timeout: 30 },
  { wait: 0.5 },
  { locate: 'Canvas/Loading/Continue' },
  { until: { scene: 'Game Play' }, timeout: 30 },
  { print: 'scene' },
  { wait: 1 },
  { locate: 'HUD/Showroom/Drive' },
  { until: { active: 'HUD/Controls/Pedals/Gas' }, timeout: 30 },
  { wait: 1 },
  { locate: 'HUD/Controls/Pedals/Gas' },
  { wait: 3 },
  { print: 'hud' },
  { wait: 1 },
  { autopilot: true },
  { until: { scene: 'Game Over' }, timeout: 150 },
  { print: 'scene' },
  { wait: 1 },
  { print: 'prefs' },
];
const findCoins = [{ until: { scene: 'Main Menu' }, timeout: 20 }, { print: 'prefs' }];

const desktop = { width: 1280, height: 720 };
const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const scriptFile = (name, lines) => writeScript(webDir, name, lines);

const scenes = (lines) => lines.filter((l) => 'scene' in l).map((l) => l.scene);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const centre = (l) => ({ x: l.locate.x + l.locate.width / 2, y: l.locate.y + l.locate.height / 2 });

// Answers the script's {"locate"} lines with a finger: a tap (held over a few frames, as a
// finger is), or for the gas pedal a press held until the script has read the speed.
async function touchAsAsked(game) {
  for (let handled = 0; ;) {
    const asked = game.lines.filter((l) => l.locate);
    if (handled < asked.length) {
      const l = asked[handled++];
      const { x, y } = centre(l);
      await game.page.touchscreen.touchStart(x, y);
      if (l.locate.path.endsWith('/Gas')) await game.waitFor((m) => m.hud !== undefined, 'the speed under the gas', 120);
      else await sleep(150);
      await game.page.touchscreen.touchEnd();
      continue;
    }
    if (game.lines.some((m) => m.prefs !== undefined)) return;
    await game.waitFor((m) => (m.locate && !asked.includes(m)) || m.prefs !== undefined, 'the next step', 1200);
  }
}

const prefsOf = (lines) => {
  const p = lines.find((l) => 'prefs' in l);
  assert.ok(p, 'the script printed no prefs');
  return Object.fromEntries(Object.entries(p.prefs).map(([k, v]) => [k, v.value]));
};

// Share of pixels unlike the commonest colour, and how many colours: a drawn game shows both.
async function pictureSpread(page) {
  const px = await pixelsIn(page);
  const counts = new Map();
  for (let i = 0; i < px.length; i += 16) {
    const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = px.length / 16;
  return { colours: counts.size, other: 1 - Math.max(...counts.values()) / total };
}

const web = sharedBrowser();

test('desktop size: the autopilot parks level 1, the page shows the game, the coins survive a reload, and the desktop build agrees', { timeout: 1800000 }, async () => {
  const url = web.server.url + '?script=' + scriptFile('level1.jsonl', toLevelOne);
  const game = await open(web.browser, url, desktop);
  await game.waitFor((l) => l.prefs !== undefined, 'the results', 1200);
  const spread = await pictureSpread(game.page);
  assert.ok(spread.colours > 40 && spread.other > 0.2, 'the page looks blank: ' + JSON.stringify(spread));
  assert.strictEqual(await game.exit(60), 0);
  const webScenes = scenes(game.lines);
  assert.deepStrictEqual(webScenes, ['Main Menu', 'Level Selection', 'Game Play', 'Game Over']);
  const coins = prefsOf(game.lines).TotalEarning;
  assert.ok(coins > 0, 'level 1 paid no coins');
  await storageSettled(game.page);

  // A reload reads the progress back from IndexedDB.
  const again = new (game.constructor)(game.page);
  await game.page.goto(web.server.url + '?script=' + scriptFile('coins.jsonl', findCoins), { waitUntil: 'load' });
  assert.strictEqual(await again.exit(120), 0);
  assert.strictEqual(prefsOf(again.lines).TotalEarning, coins);
  await game.page.close();

  // The desktop build on the same script.
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'skypark-native-'));
  try {
    const out = execFileSync(nativeGame, ['--headless', '--data-dir', data, '--window', '1280x720', '--script', '-'],
                             { input: toLevelOne.map((l) => JSON.stringify(l)).join('\n') + '\n', encoding: 'utf8' });
    const native = out.trim().split('\n').map((l) => JSON.parse(l));
    assert.deepStrictEqual(scenes(native), webScenes);
    assert.strictEqual(prefsOf(native).TotalEarning, coins);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
});

test('phone in landscape: taps reach the menus and DRIVE, the gas pedal held by touch moves the car, the autopilot parks; portrait asks to turn', { timeout: 1800000 }, async () => {
  const url = web.server.url + '?platform=android&script=' + scriptFile('touch.jsonl', byTouch);
  const game = await open(web.browser, url, phone);
  await touchAsAsked(game);
  assert.deepStrictEqual(scenes(game.lines), ['Main Menu', 'Level Selection', 'Game Play', 'Game Over']);
  const hud = game.lines.find((l) => l.hud !== undefined).hud;
  assert.ok(hud.kmh > 3, 'the held gas pedal left the car at ' + hud.kmh + ' km/h');
  assert.ok(prefsOf(game.lines).TotalEarning > 0, 'level 1 paid no coins');
  const spread = await pictureSpread(game.page);
  assert.ok(spread.colours > 40 && spread.other > 0.2, 'the page looks blank: ' + JSON.stringify(spread));
  assert.strictEqual(await game.exit(60), 0);

  await game.page.setViewport({ width: 412, height: 915, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  const turn = await game.page.$eval('#turn', (e) => getComputedStyle(e).display);
  assert.strictEqual(turn, 'flex', 'a portrait phone is not asked to turn');
  await game.page.close();
});
