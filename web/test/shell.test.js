// The page around the game: its full-screen button keeps clear of the game's corner buttons and
// out of the way while nobody moves the mouse.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { open, sharedBrowser } = require('./page');

const web = sharedBrowser();
const mainMenu = () => web.server.url + '?arg=--scene&arg=' + encodeURIComponent('Main Menu');

test('the full-screen button: top centre when the game starts, faded after a few still seconds, back when the mouse moves, not when a finger taps', { timeout: 300000 }, async () => {
  const { page } = await open(web.browser, mainMenu(), { width: 1280, height: 720 });
  await page.waitForFunction(() => window.skyparkState === 'running', { timeout: 120000 });
  const button = () => page.$eval('#fullscreen', (b) => {
    const r = b.getBoundingClientRect();
    return { centre: r.left + r.width / 2, top: r.top, idle: b.classList.contains('idle'), shown: getComputedStyle(b).display !== 'none' };
  });
  const first = await button();
  assert.ok(first.shown && !first.idle, 'shown when the game starts');
  assert.ok(Math.abs(first.centre - 640) < 2 && first.top < 40, 'at the top centre: ' + JSON.stringify(first));
  await page.waitForFunction(() => document.getElementById('fullscreen').classList.contains('idle'), { timeout: 10000 });
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 310);
  assert.ok(!(await button()).idle, 'back when the mouse moves');

  // On a phone a tap is the game's: the touch pointer's moves and the compatibility mouse
  // events a phone's browser sends after a tap (which headless Chromium's taps leave out, so
  // they are sent here as a phone sends them) must not wake it.
  const phone = await open(web.browser, mainMenu(), { width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true });
  await phone.page.waitForFunction(() => document.getElementById('fullscreen').classList.contains('idle'), { timeout: 120000 });
  await phone.page.touchscreen.tap(450, 300);
  await phone.page.evaluate(() => {
    const at = { clientX: 450, clientY: 300, bubbles: true };
    document.getElementById('canvas').dispatchEvent(new PointerEvent('pointermove', { ...at, pointerType: 'touch' }));
    document.getElementById('canvas').dispatchEvent(new MouseEvent('mousemove', at));
  });
  await new Promise((r) => setTimeout(r, 300));
  assert.ok(await phone.page.$eval('#fullscreen', (b) => b.classList.contains('idle')), 'a tap woke the button');
});
