// The web build's devices in headless Chromium, each from a scene jump rather than a whole
// level: tilt from the page's motion events (Chromium's accelerometer overridden through the
// DevTools protocol), a game controller through the Gamepad API (a stand-in pad), and a page
// whose storage is refused or full.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { open, writeScript, storageSettled, sharedBrowser, webDir } = require('./page');

const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 2, isLandscape: true };
const desktop = { width: 1280, height: 720 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scene = (name) => 'arg=--scene&arg=' + encodeURIComponent(name);

const web = sharedBrowser();

// Answers with the nth line the script printed with that key.
const nth = (game, key, n) => game.waitFor((l) => game.lines.filter((m) => m[key] !== undefined)[n] === l, key + ' #' + n, 600);

// The push against gravity a phone's accelerometer reads, in its own (portrait) axes, m/s²;
// each case is the screen's orientation and what the game must steer with.
const flat = { orientation: { type: 'landscapePrimary', angle: 90 }, xyz: { x: 0, y: 0, z: 9.8 } };
const tilts = [
  { what: 'landscape, right edge down', orientation: flat.orientation, xyz: { x: 8.5, y: 2.5, z: 4 }, steer: 0.51 },
  { what: 'landscape, left edge down', orientation: flat.orientation, xyz: { x: 8.5, y: -3, z: 4 }, steer: -0.612 },
  { what: 'landscape the other way round, right edge down', orientation: { type: 'landscapeSecondary', angle: 270 },
    xyz: { x: -8.5, y: -2.5, z: 4 }, steer: 0.51 },
  { what: 'tipped far over: full lock', orientation: flat.orientation, xyz: { x: 4, y: 9, z: 0 }, steer: 1 },
];

test('tilt: the motion events steer the car in the screen\'s orientation, a phone lying flat steers straight, and the permission is asked on the first tap', { timeout: 900000 }, async () => {
  const lines = [
    { set: { Privacy: 1, Controls: 3 } },
    { frames: 5 },
    { locate: 'HUD/Showroom/Drive' },
    { until: { active: 'HUD/Controls/Pedals/Gas' }, timeout: 60 },
    { wait: 1.5 },
    { locate: 'HUD/Controls/Pedals/Gas' },
    { wait: 2 },
    { print: 'hud' },
    { print: 'controls' },
    ...tilts.flatMap(() => [{ wait: 1 }, { print: 'controls' }]),
  ];
  const url = web.server.url + '?platform=android&' + scene('Game Play') + '&script=' + writeScript(webDir, 'tilt.jsonl', lines);
  let cdp;
  const game = await open(web.browser, url, phone, async (page) => {
    // As iOS asks: the page may have the events only after a tap asked for them.
    await page.evaluateOnNewDocument(() => {
      window.motionAsked = 0;
      DeviceMotionEvent.requestPermission = () => { window.motionAsked++; return Promise.resolve('granted'); };
    });
    cdp = await page.createCDPSession();
    // Chromium starts the sensor with the page's first listener: it must be there by then.
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer', metadata: { available: true } });
    await tilt(flat);
  });
  async function tilt(t) {
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: phone.width, height: phone.height, deviceScaleFactor: 2,
                                                          mobile: true, screenOrientation: t.orientation });
    await cdp.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: t.xyz } });
  }
  const finger = game.page.touchscreen;
  const at = (l) => [l.locate.x + l.locate.width / 2, l.locate.y + l.locate.height / 2];

  const drive = await game.waitFor((l) => l.locate && l.locate.path.endsWith('/Drive'), 'DRIVE', 600);
  assert.strictEqual(await game.page.evaluate(() => window.motionAsked), 0, 'asked before any tap');
  await finger.tap(...at(drive));
  const gas = await game.waitFor((l) => l.locate && l.locate.path.endsWith('/Gas'), 'the gas pedal', 600);
  await finger.touchStart(...at(gas));

  const readings = [await nth(game, 'controls', 0)];
  for (const [i, t] of tilts.entries()) {
    await tilt(t);
    readings.push(await nth(game, 'controls', i + 1));
  }
  await finger.touchEnd();
  const { hud } = game.lines.find((l) => l.hud !== undefined);
  assert.strictEqual(await game.exit(120), 0);

  assert.strictEqual(readings[0].controls.steer, 0, 'a phone lying flat steered');
    for (const [i, t] of tilts.entries())
    assert.ok(Math.abs(readings[i + 1].controls.steer - t.steer) < 0.01, t.what + ': steered ' + readings[i + 1].controls.steer + ', not ' + t.steer);
  assert.ok(hud.kmh > 3, 'the gas held by touch left the car at ' + hud.kmh + ' km/h');
  assert.strictEqual(await game.page.evaluate(() => window.motionAsked), 1, 'the motion permission was not asked once');
  await game.page.close();
});

// A pad of the standard mapping, plugged in when the test says (the browser's gamepadconnected),
// its buttons and stick set from the test.
function standInPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                axes: [0, 0, 0, 0], buttons };
  let plugged = false;
  navigator.getGamepads = () => (plugged ? [pad] : []);
  const moved = () => { pad.timestamp = performance.now(); };
  window.testPad = {
    plug() {
      plugged = true;
      moved();
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      dispatchEvent(e);
    },
    button(i, down) {
      buttons[i].pressed = down;
      buttons[i].value = down ? 1 : 0;
      moved();
    },
    stick(x, y) {
      pad.axes[0] = x;
      pad.axes[1] = y;
      moved();
    },
  };
}

const A = 0, rightTrigger = 7;
async function pressA(page) {
  await page.evaluate((b) => window.testPad.button(b, true), A);
  await sleep(400);
  await page.evaluate((b) => window.testPad.button(b, false), A);
}

test('game controller: plugged in on the main menu, A presses Play; in a level A drives off, the right trigger and the stick drive the car', { timeout: 900000 }, async () => {
  // The menu: the pad arrives while the menu shows, as a browser reveals one at its first press.
  const menu = [
    { set: { Privacy: 1 } },
    { wait: 1 },
    { print: 'focus' },
    { until: { active: 'Canvas/Loading/Continue' }, timeout: 60 },
  ];
  let url = web.server.url + '?' + scene('Main Menu') + '&script=' + writeScript(webDir, 'pad-menu.jsonl', menu);
  const game = await open(web.browser, url, desktop, (page) => page.evaluateOnNewDocument(standInPad));
  const focus = await game.waitFor((l) => l.focus !== undefined, 'the menu\'s focus', 600);
  assert.strictEqual(focus.focus, 'Canvas/Menu/PlaySlot/Play/Button');
  await game.page.evaluate(() => window.testPad.plug());
  await sleep(1000);
  await pressA(game.page);
  assert.strictEqual(await game.exit(600), 0, 'A on the focused Play did not open the loading screen');

  // The level: A on DRIVE, then the right trigger and the stick held left.
  const level = [
    { set: { Privacy: 1 } },
    { frames: 5 },
    { print: 'focus' },
    { until: { focus: null }, timeout: 60 },
    { wait: 1.5 },
    { print: 'timescale' },
    { wait: 2 },
    { print: 'hud' },
    { wait: 0.5 },
    { print: 'controls' },
  ];
  url = web.server.url + '?' + scene('Game Play') + '&script=' + writeScript(webDir, 'pad-level.jsonl', level);
  const drive = new (game.constructor)(game.page);
  await game.page.goto(url, { waitUntil: 'load' });
  await game.page.evaluate(() => window.testPad.plug());
  assert.strictEqual((await drive.waitFor((l) => l.focus !== undefined, 'the showroom\'s focus', 600)).focus, 'HUD/Showroom/Drive');
  await pressA(game.page);
  await drive.waitFor((l) => l.timescale !== undefined, 'the drive', 600);
  await game.page.evaluate((b) => window.testPad.button(b, true), rightTrigger);
  const { hud } = await drive.waitFor((l) => l.hud !== undefined, 'the speed', 600);
  await game.page.evaluate(() => window.testPad.stick(-0.8, 0));
  const { controls } = await drive.waitFor((l) => l.controls !== undefined, 'the controls', 600);
  assert.strictEqual(await drive.exit(120), 0);
  assert.strictEqual(controls.throttle, 1, 'the right trigger gave ' + controls.throttle);
  assert.ok(Math.abs(controls.steer + 0.8) < 0.01, 'the stick held left steered ' + controls.steer);
  assert.ok(hud.kmh > 3, 'the right trigger left the car at ' + hud.kmh + ' km/h');
  await game.page.close();
});

// Each way a browser refuses the data directory; the game plays on with its progress in memory
// and the page says so once, however many times it tries to write.
const refusals = [
  { what: 'IndexedDB turned off (open throws)', prepare: (page) => page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('IndexedDB is not available', 'SecurityError'); };
  }) },
  { what: 'a private window refusing the database (open fails)', prepare: (page) => page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => {
      const req = { error: new DOMException('A mutation operation was attempted', 'InvalidStateError') };
      setTimeout(() => req.onerror && req.onerror({ target: req, preventDefault() {} }), 0);
      return req;
    };
  }) },
  { what: 'a full disk (a quota of one byte)', prepare: async (page) => {
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(web.server.url).origin, quotaSize: 1 });
  } },
];

for (const r of refusals) {
  test('refused storage: ' + r.what + ': the game plays on, the progress kept in memory, and the page says so once', { timeout: 600000 }, async () => {
    const lines = [
      { set: { Privacy: 1, TotalEarning: 777 } },
      { wait: 0.5 },
      { click: 'MainMenuScript.Play' },
      { until: { active: 'Canvas/Loading/Continue' }, timeout: 60 },
      { print: 'prefs' },
      { wait: 2 },
      { print: 'scene' },
    ];
    const url = web.server.url + '?' + scene('Main Menu') + '&script=' + writeScript(webDir, 'storage.jsonl', lines);
    const game = await open(web.browser, url, desktop, async (page) => {
      await r.prepare(page);
      // Every time the notice comes up.
      await page.evaluateOnNewDocument(() => {
        window.noticesShown = 0;
        addEventListener('DOMContentLoaded', () => {
          const n = document.getElementById('notice');
          new MutationObserver(() => { if (n.style.display === 'block') window.noticesShown++; })
            .observe(n, { attributes: true, attributeFilter: ['style'] });
        });
      });
    });
    const prefs = await game.waitFor((l) => l.prefs !== undefined, 'the progress', 600);
    // A page hidden twice more: each time the store is flushed and written back again.
    for (let i = 0; i < 2; ++i) await game.page.evaluate(() => Module._skypark_page_hidden());
    await storageSettled(game.page);
    assert.strictEqual(await game.exit(300), 0);
    assert.strictEqual(prefs.prefs.TotalEarning.value, 777);
    const page = await game.page.evaluate(() => ({
      shown: window.noticesShown, text: document.getElementById('notice').textContent, storage: window.skyparkStorage(),
    }));
    assert.strictEqual(page.shown, 1, 'the notice came up ' + page.shown + ' times');
    assert.match(page.text, /does not keep the game's progress/);
    assert.deepStrictEqual(page.storage, { lasting: false, writing: false });
    assert.strictEqual(game.console.filter((t) => t.startsWith('skypark page: storage refused')).length, 1);
    await game.page.close();
  });
}
