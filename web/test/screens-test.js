// The page on a tall phone as a player holds it: the game fills the 19.5:9 screen (no bars),
// and with the phone's notch and home bar reported through CSS env(safe-area-inset-*) the
// game's safe area, which its counters, buttons and banner keep inside, is the part they leave.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const path = require('node:path');
const {kTallPhone, phonePage, servedSite, waitForObject} = require('./browser.js');

const served = servedSite();
const {shots, screenshotCheck} = served;
const query = '?fixed-dt=0.0166667&seed=1';

// An iPhone-sized page, 390 x 844 CSS pixels at 3 device pixels each, with its insets.
async function tallPhone(insets) {
  const page = await phonePage(served.browser, kTallPhone);
  await page._client().send('Emulation.setSafeAreaInsetsOverride', {insets});
  return page;
}

async function safeArea(page) {
  return page.evaluate(() => [0, 1, 2, 3].map(
      (i) => Module.ccall('ChamberSafeArea', 'number', ['number'], [i])));
}

test('a tall phone is filled and the game keeps to its safe area', async () => {
  const page = await tallPhone({top: 47, bottom: 34, left: 0, right: 0});
  await page.goto(served.address + query);
  await waitForObject(page, 'Home', 60000);
  await page.waitForFunction(() => Module.ccall('ChamberGameSeconds', 'number', [], []) > 10.5,
                             {timeout: 30000});
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [1170, 2532], 'the canvas fills the phone at its full resolution');
  // 47 and 34 CSS pixels are 141 and 102 device pixels: the game's screen is the whole canvas.
  assert.deepEqual(await safeArea(page), [0, 102, 1170, 2289]);
  const shot = path.join(shots, 'tall-phone-home.png');
  await page.screenshot({path: shot});
  // The banner strip and the cards' green buttons, as on the desktop's home screen.
  execFileSync(screenshotCheck, [shot, 'f5dc4f:3', '4cca5a:1'], {stdio: 'inherit'});

  // Turned over to landscape the game is a 9:16 column between bars, which keep it clear of
  // the side insets: nothing of them reaches into the game.
  await page._client().send('Emulation.setSafeAreaInsetsOverride',
                            {insets: {top: 0, bottom: 21, left: 47, right: 47}});
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                          hasTouch: true});
  await page.waitForFunction(() => Module.canvas.height === 1170, {timeout: 10000});
  await page.waitForFunction(
      () => Module.ccall('ChamberSafeArea', 'number', ['number'], [1]) === 63, {timeout: 10000});
  const column = await page.evaluate(() => Module.canvas.width);
  // Within a CSS pixel (three device pixels): the page rounds the column to CSS pixels.
  assert.ok(Math.abs(column - 1170 * 9 / 16) <= 3, `a 9:16 column, ${column} pixels wide`);
  assert.deepEqual(await safeArea(page), [0, 63, column, 1107]);
  await page.screenshot({path: path.join(shots, 'tall-phone-landscape.png')});
  await page.close();
});
