// Starts the machine's Chromium headless for the browser build: WebGL 2 through SwiftShader
// (no GPU here), a fresh profile, and none of the background traffic a closed network refuses.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const assert = require('node:assert/strict');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {start} = require('../serve.js');

function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM to its path)');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chamber-run-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; nobody else needs it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), args, headless: true,
                                          userDataDir: profile});
  // Chromium may still be writing the profile as it goes; what is left is only a temp folder.
  browser.once('disconnected', () => fs.rm(profile, {recursive: true, force: true, maxRetries: 5}, () => {}));
  return browser;
}

// A phone-shaped page with touch: 540 x 960 CSS pixels at 1 device pixel unless `screen` says
// otherwise ({width, height, deviceScaleFactor}).
async function phonePage(browser, screen = {width: 540, height: 960, deviceScaleFactor: 1}) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: {...screen, isMobile: true, hasTouch: true},
    userAgent: await browser.userAgent(),
  });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  page.consoleLines = lines;
  return page;
}

// A phone at its full resolution: 390 x 844 CSS pixels at 3 device pixels each.
const kTallPhone = {width: 390, height: 844, deviceScaleFactor: 3};

// Waits for the game's object of that name to be shown; the seconds from navigation start.
async function waitForObject(page, name, timeoutMs) {
  await page.waitForFunction(
      (objectName) => typeof Module !== 'undefined' && Module.calledRun &&
                      Module.ccall('ChamberObjectActive', 'number', ['string'], [objectName]) === 1,
      {timeout: timeoutMs, polling: 50}, name);
  return page.evaluate(() => performance.now() / 1000);
}

// A scenario script's text from its steps.
function script(steps) {
  return JSON.stringify({steps});
}

// Describes the page's last console lines when a step fails.
function withLog(page, message) {
  return `${message}\n--- page console ---\n${page.consoleLines.slice(-30).join('\n')}`;
}

// The failure lines of the page's script or replay once it is over (exit code 0 with none);
// a run that does not end in time fails with the page's last console lines.
async function scriptFailures(page, timeoutMs) {
  await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.scenario && Module.scenario.done,
      {timeout: timeoutMs, polling: 200}).catch((error) => {
    throw new Error(withLog(page, error.message));
  });
  const {exitCode, failures} = await page.evaluate(() => Module.scenario);
  assert.equal(exitCode === 0, failures.length === 0, 'the exit code matches the failures');
  return failures;
}

// The built site served on a port of its own and one browser, for the tests of one file: their
// `before` starts both and their `after` stops them. `browser` and `address` are set once the
// tests run.
function servedSite() {
  const {before, after} = require('node:test');
  const root = path.resolve(__dirname, '..', '..');
  const site = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, 'build-web'));
  const served = {
    root,
    site,
    shots: path.join(site, 'test-output'),
    screenshotCheck: process.env.SCREENSHOT_CHECK ||
                     path.join(root, process.env.BUILD_DIR || 'build', 'app', 'screenshot-check'),
  };
  let server;
  before(async () => {
    fs.mkdirSync(served.shots, {recursive: true});
    server = await start(site);
    served.address = `http://127.0.0.1:${server.address().port}/`;
    served.browser = await launch();
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
  });
  return served;
}

module.exports = {
  kTallPhone, launch, phonePage, script, scriptFailures, servedSite, waitForObject, withLog,
};
