// The browser build beside the desktop one on this machine: download sizes, the time from
// loading the page to the home screen, and the frame time while a level plays at 540 x 960.
// Prints each figure with its goal and exits 1 when one is missed.
//
//   node bench/web/web-bench.js [WEB_BUILD_DIR] [DESKTOP_BUILD_DIR]
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const root = path.resolve(__dirname, '..', '..');
const {start} = require(path.join(root, 'web', 'serve.js'));
const {kTallPhone, launch, phonePage, waitForObject} =
    require(path.join(root, 'web', 'test', 'browser.js'));
const loading = require(path.join(__dirname, 'load-bench.js'));

const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const desktop = path.resolve(process.argv[3] || path.join(root, 'build'));
const script = path.join(__dirname, 'level.json');
const dt = '0.0166667';

function sizes() {
  const figures = {};
  for (const name of ['chamber-run.wasm', 'chamber-run.data', 'chamber-run.js']) {
    const bytes = fs.readFileSync(path.join(site, name));
    figures[name] = {plain: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  }
  return figures;
}

// A player's load: real frame times, no script. Seconds from the start of navigation to the
// first frame and to the home screen, and the game's own seconds by then (its intro: first
// scene, loading screen, app-open ad).
async function homeRun(browser, address) {
  const page = await phonePage(browser);
  await page.goto(address);
  const firstFrame = await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.calledRun &&
            Module.ccall('ChamberFrameStat', 'number', ['number'], [0]) >= 1 &&
            performance.now() / 1000,
      {timeout: 60000, polling: 'raf'}).then((handle) => handle.jsonValue());
  const home = await page.waitForFunction(() => {
    if (Module.ccall('ChamberObjectActive', 'number', ['string'], ['Home']) !== 1) return false;
    return [performance.now() / 1000, Module.ccall('ChamberGameSeconds', 'number', [], [])];
  }, {timeout: 60000, polling: 'raf'}).then((handle) => handle.jsonValue());
  await page.close();
  return {firstFrame, homeWall: home[0], homeGame: home[1]};
}

// The level script with the desktop's fixed step, one frame per animation frame.
async function levelRun(browser, address) {
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument((text) => { window.chamberScript = text; },
                                   fs.readFileSync(script, 'utf8'));
  await page.goto(`${address}?fixed-dt=${dt}&seed=1`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.scenario && Module.scenario.done,
                             {timeout: 240000, polling: 500});
  const result = await page.evaluate(() => ({
    failures: Module.scenario.failures,
    frames: Module.ccall('ChamberFrameStat', 'number', ['number'], [0]),
    median: Module.ccall('ChamberFrameStat', 'number', ['number'], [1]),
    p99: Module.ccall('ChamberFrameStat', 'number', ['number'], [2]),
  }));
  await page.close();
  return result;
}

// A phone at its full resolution: 390 x 844 CSS pixels at 3 device pixels each, the level
// script played in real time. The page's own animation frames are counted from the start tap
// to the script's end (its 20 s of play): their intervals are what a player sees.
async function phoneRun(browser, address) {
  const page = await phonePage(browser, kTallPhone);
  await page.evaluateOnNewDocument((text) => {
    window.chamberScript = text;
    window.frameStamps = [];
    const tick = (at) => { window.frameStamps.push(at); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  }, fs.readFileSync(script, 'utf8'));
  await page.goto(address);
  await waitForObject(page, 'TapToStartButton', 120000);
  const started = await page.waitForFunction(
      () => Module.ccall('ChamberObjectActive', 'number', ['string'], ['TapToStartButton']) === 0 &&
            performance.now(),
      {timeout: 60000, polling: 'raf'}).then((handle) => handle.jsonValue());
  await page.waitForFunction(() => Module.scenario.done, {timeout: 120000, polling: 500});
  const result = await page.evaluate((from) => {
    const stamps = window.frameStamps.filter((at) => at >= from);
    const intervals = stamps.slice(1).map((at, i) => at - stamps[i]).sort((a, b) => a - b);
    return {
      canvas: [Module.canvas.width, Module.canvas.height],
      failures: Module.scenario.failures,
      seconds: (stamps[stamps.length - 1] - stamps[0]) / 1000,
      frames: intervals.length,
      p50: intervals[Math.floor(intervals.length * 0.5)],
      p95: intervals[Math.floor(intervals.length * 0.95)],
      renderScale: Module.ccall('ChamberRenderScale', 'number', [], []),
    };
  }, started);
  await page.close();
  return result;
}

async function browserRun() {
  const server = await start(site);
  const browser = await launch();
  try {
    const address = `http://127.0.0.1:${server.address().port}/`;
    return {...await homeRun(browser, address), ...await levelRun(browser, address),
            phone: await phoneRun(browser, address)};
  } finally {
    await browser.close();
    server.close();
  }
}

// The same script in the desktop window, drawn off screen: the shot at its end is what makes a
// script run in the window rather than headless.
function desktopRun() {
  const shot = path.join(site, 'bench-desktop.png');
  const output = execFileSync(path.join(desktop, 'app', 'chamber-run'), [
    '--script', script, '--fixed-dt', dt, '--seed', '1', '--stats', '--size', '540x960',
    '--screenshot', shot, '--screenshot-at', '29', '--prefs', path.join(site, 'bench-prefs.json'),
  ], {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null'},
      stdio: ['ignore', 'pipe', 'ignore']}).toString();
  const line = /Frame time: frames (\d+), median ([\d.]+) ms, p95 [\d.]+ ms, p99 ([\d.]+) ms/
                   .exec(output);
  if (!line) throw new Error('the desktop run printed no frame times:\n' + output);
  return {frames: Number(line[1]), median: Number(line[2]), p99: Number(line[3])};
}

function mb(bytes) {
  return (bytes / 1e6).toFixed(2) + ' MB';
}

(async () => {
  fs.rmSync(path.join(site, 'bench-prefs.json'), {force: true});
  const files = sizes();
  const loaded = await loading.loadRun(site);
  const web = await browserRun();
  const native = desktopRun();
  const pageShare = web.homeWall - web.homeGame;
  const goals = [
    ['.wasm gzipped under 4 MB', files['chamber-run.wasm'].gzip < 4e6],
    ['home screen within 3 s of load, past the game\'s own intro', pageShare <= 3],
    ['p99 frame within 2x the desktop build\'s', web.p99 <= 2 * native.p99],
    ['the level script held in the browser', web.failures.length === 0],
    ['phone at ratio 3: p95 frame interval <= 17.5 ms over the level\'s 20 s',
     web.phone.p95 <= 17.5 && web.phone.seconds >= 19 && web.phone.failures.length === 0],
  ];
  console.log('Web build, headless Chromium (SwiftShader WebGL 2) at 540 x 960, beside the desktop');
  for (const [name, size] of Object.entries(files)) {
    console.log(`  ${name.padEnd(18)} ${mb(size.plain)} plain, ${mb(size.gzip)} gzip`);
  }
  console.log(`  first frame        ${web.firstFrame.toFixed(2)} s after load (download, compile, save read)`);
  console.log(`  home screen        ${web.homeWall.toFixed(2)} s after load; the game's own intro` +
              ` (first scene, loading screen) takes ${web.homeGame.toFixed(2)} s of it,` +
              ` the page ${pageShare.toFixed(2)} s`);
  console.log(`  frame time (web)   ${web.frames} frames, median ${web.median.toFixed(2)} ms,` +
              ` p99 ${web.p99.toFixed(2)} ms`);
  console.log(`  frame time (desk)  ${native.frames} frames, median ${native.median.toFixed(2)} ms,` +
              ` p99 ${native.p99.toFixed(2)} ms (SDL offscreen, llvmpipe)`);
  console.log(`  phone, ratio 3     canvas ${web.phone.canvas.join(' x ')}, ${web.phone.frames}` +
              ` frames in ${web.phone.seconds.toFixed(1)} s of play, frame interval median` +
              ` ${web.phone.p50.toFixed(2)} ms, p95 ${web.phone.p95.toFixed(2)} ms; 3D pass at` +
              ` ${Math.round(100 * web.phone.renderScale)} % by the end`);
  for (const failure of [...web.failures, ...web.phone.failures]) console.log(`  FAIL ${failure}`);
  goals.push(...loading.report(loaded));
  let missed = 0;
  for (const [goal, met] of goals) {
    console.log(`  goal: ${goal}: ${met ? 'met' : 'MISSED'}`);
    if (!met) missed++;
  }
  process.exit(missed ? 1 : 0);
})().catch((error) => {
  console.error('web-bench: ' + error.message);
  process.exit(1);
});
