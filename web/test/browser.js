// Starts the machine's Chromium headless for the browser build: WebGL 2 through SwiftShader
// (no GPU here), a fresh profile, and none of the background traffic a closed network refuses.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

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

// A phone-shaped page: 540 x 960 CSS pixels at 1 device pixel, with touch.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true},
    userAgent: await browser.userAgent(),
  });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  page.consoleLines = lines;
  return page;
}

// Waits for the game's object of that name to be shown; the seconds from navigation start.
async function waitForObject(page, name, timeoutMs) {
  await page.waitForFunction(
      (objectName) => typeof Module !== 'undefined' && Module.calledRun &&
                      Module.ccall('ChamberObjectActive', 'number', ['string'], [objectName]) === 1,
      {timeout: timeoutMs, polling: 50}, name);
  return page.evaluate(() => performance.now() / 1000);
}

module.exports = {launch, phonePage, waitForObject};
