// The browser build in headless Chromium, as a phone would run it: the home screen drawn, a
// scenario script played through touch from the start tap to the level's end, and the
// progress still there after a reload.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {phonePage, script, scriptFailures, servedSite, waitForObject, withLog} =
    require('./browser.js');

const served = servedSite();
const {root, shots, screenshotCheck} = served;
// Repeatable runs, several frames per frame shown so that a level's minute and a half of game
// time takes less of the machine's.
const query = '?fixed-dt=0.0166667&seed=1&steps-per-frame=12';

test('the page reaches the home screen and draws it', async () => {
  const page = await phonePage(served.browser);
  await page.goto(served.address + query);
  await waitForObject(page, 'Home', 60000).catch((error) => {
    throw new Error(withLog(page, error.message));
  });
  // A couple of frames for the cards' entrance.
  await page.waitForFunction(() => Module.ccall('ChamberGameSeconds', 'number', [], []) > 10.5,
                             {timeout: 20000});
  const shot = path.join(shots, 'home.png');
  await page.screenshot({path: shot});
  // The desktop's check of its home screen: banner strip and the cards' green buttons.
  execFileSync(screenshotCheck, [shot, 'f5dc4f:3', '4cca5a:1'], {stdio: 'inherit'});
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [540, 960], 'the canvas fills the portrait viewport at 1 pixel per pixel');
  await page.close();
});

const gameSeconds = (page) => page.evaluate(() => Module.ccall('ChamberGameSeconds', 'number', [], []));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A real finger through the browser's input (not a script's events): the level starts and the
// sound plays (headless Chromium never locks it), and a second finger is ignored. Then a real
// tab switch: another page comes to the front, this one is hidden and gets no more frames, so
// the pause has to come from the browser's event itself.
test('a finger starts the level and the sound; another tab in front pauses the game', async () => {
  const page = await phonePage(served.browser);
  // The ads' chatter shows each pause reaching the game's components.
  await page.goto(served.address + query + '&log-level=debug');
  await waitForObject(page, 'TapToStartButton', 60000);

  const touch = page._client();
  const finger = (type, points) => touch.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  // The first finger holds; a second one comes down and lifts elsewhere, on the shop button's
  // side, and must press nothing.
  await finger('touchStart', [{x: 270, y: 700, id: 1}]);
  await finger('touchStart', [{x: 270, y: 700, id: 1}, {x: 60, y: 250, id: 2}]);
  await finger('touchEnd', [{x: 270, y: 700, id: 1}]);
  await finger('touchMove', [{x: 300, y: 700, id: 1}]);
  await finger('touchEnd', []);
  await page.waitForFunction(
      () => Module.ccall('ChamberObjectActive', 'number', ['string'], ['Home']) === 0,
      {timeout: 10000});
  assert.equal(await page.evaluate(
      () => Module.ccall('ChamberObjectActive', 'number', ['string'], ['PopUpShop'])), 0,
      'the second finger opened nothing');
  const audioState = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', {timeout: 5000});
  await page.waitForFunction(() => Module.wakeLock !== null, {timeout: 5000});

  const other = await served.browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 5000});
  const hiddenAt = Date.now();
  await page.waitForFunction(() => Module.ccall('ChamberApplicationPaused', 'number', [], []) === 1,
                             {timeout: 1000, polling: 20});
  assert.ok(Date.now() - hiddenAt < 1000, 'paused within a second of being hidden');
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'suspended', {timeout: 1000});
  assert.equal(await page.evaluate(() => Module.wakeLock), null, 'the wake lock was given back');
  const stoodAt = await gameSeconds(page);
  await sleep(700);
  assert.equal(await gameSeconds(page), stoodAt, 'no game time passes while hidden');
  assert.equal(await audioState(), 'suspended');

  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => Module.ccall('ChamberApplicationPaused', 'number', [], []) === 0,
                             {timeout: 2000});
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', {timeout: 2000});
  await page.waitForFunction((at) => Module.ccall('ChamberGameSeconds', 'number', [], []) > at,
                             {timeout: 2000}, stoodAt);
  await page.waitForFunction(() => Module.wakeLock !== null, {timeout: 5000});
  const pauses = (value) =>
      page.consoleLines.filter((line) => line.endsWith('OnApplicationPause = ' + value)).length;
  assert.deepEqual([pauses('True'), pauses('False')], [1, 1],
                   withLog(page, 'each change reached the components once'));
  await page.close();
});

// Phones drop the GL context of a page in the background; the extension drops it for real.
test('a lost GL context is waited out with the game paused, then drawn again', async () => {
  const page = await phonePage(served.browser);
  await page.goto(served.address + query);
  await waitForObject(page, 'Home', 60000);
  await page.waitForFunction(() => Module.ccall('ChamberGameSeconds', 'number', [], []) > 10.5,
                             {timeout: 20000});
  await page.evaluate(() => {
    window.contextLoss = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.contextLoss.loseContext();
  });
  await page.waitForFunction(() => Module.ccall('ChamberApplicationPaused', 'number', [], []) === 1,
                             {timeout: 1000});
  const lostAt = await gameSeconds(page);
  await sleep(700);
  assert.equal(await gameSeconds(page), lostAt, 'no game time passes while the context is lost');

  await page.evaluate(() => window.contextLoss.restoreContext());
  await page.waitForFunction(() => Module.ccall('ChamberApplicationPaused', 'number', [], []) === 0,
                             {timeout: 5000});
  await page.waitForFunction((at) => Module.ccall('ChamberGameSeconds', 'number', [], []) > at + 0.5,
                             {timeout: 10000}, lostAt);
  const shot = path.join(shots, 'context-restored.png');
  await page.screenshot({path: shot});
  execFileSync(screenshotCheck, [shot, 'f5dc4f:3', '4cca5a:1'], {stdio: 'inherit'});
  assert.ok(page.consoleLines.some((line) => /the GL context was restored/.test(line)));
  await page.close();
});

// The log's levels reach the console's own, so a browser's console filters them.
test('log lines go to the console method of their level', async () => {
  const page = await phonePage(served.browser);
  const methods = [];
  page.on('console', (message) => methods.push([message.type(), message.text()]));
  await page.goto(served.address + query);
  await waitForObject(page, 'Home', 60000);
  await page.evaluate(() => {
    for (const level of ['debug', 'info', 'warning', 'error']) {
      Module.printErr(`[00:00:00.000] [${level}] a ${level} line`);
    }
    Module.printErr('a line of no level');
  });
  const methodOf = (pattern) => methods.find(([, text]) => pattern.test(text))?.[0];
  assert.equal(methodOf(/\[info\] Window: browser canvas/), 'info', 'the game\'s own first line');
  const table = [['debug', 'debug'], ['info', 'info'], ['warning', 'warn'], ['error', 'error']];
  for (const [level, method] of table) {
    assert.equal(methodOf(new RegExp(`a ${level} line`)), method, level);
  }
  assert.equal(methodOf(/a line of no level/), 'warn');
  await page.close();
});

test('a scripted first level through touch, then a reload keeps the progress', async (t) => {
  const page = await phonePage(served.browser);
  // The desktop's first-level script, with the close tap a drawn interstitial asks for.
  const level = fs.readFileSync(path.join(__dirname, 'first_level_won.json'), 'utf8');
  await page.evaluateOnNewDocument((text) => { window.chamberScript = text; }, level);
  // The popup shown on the way, for a person to look at.
  let sawComplete = false;
  const watch = setInterval(async () => {
    if (sawComplete) return;
    try {
      const shown = await page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun &&
          Module.ccall('ChamberObjectActive', 'number', ['string'], ['PopUpLevelComplete']) === 1);
      if (shown && !sawComplete) {
        sawComplete = true;
        await page.screenshot({path: path.join(shots, 'level-complete.png')});
      }
    } catch {}
  }, 250);

  await t.test('the level is won and every expectation holds', async () => {
    await page.goto(served.address + query);
    const failures = await scriptFailures(page, 240000);
    clearInterval(watch);
    assert.deepEqual(failures, [], withLog(page, 'the script failed in the browser'));
    assert.ok(sawComplete, 'the level complete popup was shown');
    // Everything written is in the browser's database before the page goes.
    await page.waitForFunction(() => Module.storageIdle() && Module.storagePushes > 0,
                               {timeout: 10000});
  });

  await t.test('after a reload the money and the level are kept', async () => {
    const kept = script([
      {do: 'wait', seconds: 1},
      {do: 'expect', pref: 'Level', int: 2},
      {do: 'expect', pref: 'Money', float: 20, tolerance: 0.01},
      {do: 'expect', pref: 'Save.Reward.Process', float: 20},
    ]);
    // Registered later, so it wins over the level's script on the reload.
    await page.evaluateOnNewDocument((text) => { window.chamberScript = text; }, kept);
    await page.reload();
    const failures = await scriptFailures(page, 60000);
    assert.deepEqual(failures, [], withLog(page, 'the progress was not kept'));
  });
  clearInterval(watch);
  await page.close();
});

// A run recorded by the desktop program, the bot playing the first level, replayed in the page:
// the same level reached with the same money. Whether every pose matches bit for bit is told,
// not required: the browser's libm rounds some sines and cosines differently from glibc's.
test('a recording made on the desktop replays in the page to the same outcome', async (t) => {
  const desktop = path.join(root, process.env.BUILD_DIR || 'build', 'app', 'chamber-run');
  const recording = path.join(shots, 'first-level.rec');
  const recorded = execFileSync(desktop, ['--headless', '--autoplay', '--levels', '1', '--seed', '3',
                                          '--record', recording, '--hash'],
                                {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const summary = (text) => text.split('\n').find((line) => line.startsWith('Chamber Run:'));
  const hash = (text) => text.split('\n').find((line) => line.startsWith('Determinism:'));
  assert.match(recorded, /won 1 of 1 levels/);

  const page = await phonePage(served.browser);
  const text = fs.readFileSync(recording, 'utf8');
  await page.evaluateOnNewDocument((replay) => { window.chamberReplay = replay; }, text);
  await page.goto(served.address + '?steps-per-frame=16&hash');
  assert.deepEqual(await scriptFailures(page, 120000), [], withLog(page, 'replay'));
  const played = page.consoleLines.join('\n');
  assert.equal(summary(played), summary(recorded), withLog(page, 'another outcome'));
  t.diagnostic(`desktop ${hash(recorded)}; page ${hash(played)}`);
  await page.close();
});
