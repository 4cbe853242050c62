// A phone's first visit and its next one without a network: the page over a slow mobile line
// (1.5 Mbit/s down, 150 ms latency, through Chromium's own network emulation) to the home
// screen, the bytes the server sent for that visit (headers included, until the page has kept
// every file), and then, with the server stopped and the page offline, a reload to the home
// screen. A fresh browser profile, so nothing is cached before the first visit.
//
//   node bench/web/load-bench.js [SITE_DIR]     (web-bench.js runs it too)
'use strict';
const path = require('node:path');
const root = path.resolve(__dirname, '..', '..');
const {start} = require(path.join(root, 'web', 'serve.js'));
const {launch, phonePage, waitForObject} = require(path.join(root, 'web', 'test', 'browser.js'));

const MOBILE = {offline: false, latency: 150, downloadThroughput: 1.5e6 / 8,
                uploadThroughput: 0.75e6 / 8};
const GOALS = {firstVisitSeconds: 14, firstVisitBytes: 1.8e6, offlineSeconds: 5};

// Seconds from the start of navigation to the home screen; null when it never comes.
async function homeSeconds(page, timeoutMs) {
  return waitForObject(page, 'Home', timeoutMs).catch(() => null);
}

// Once the page has kept its files (a page without that step: a moment after the home screen).
async function settled(page) {
  await page.evaluate(() => Promise.race([
    Promise.resolve(window.Module && Module.chamberFilesLoaded),
    new Promise((resolve) => setTimeout(resolve, 2000)),
  ]));
}

async function loadRun(site) {
  const server = await start(site);
  const browser = await launch();
  const address = `http://127.0.0.1:${server.address().port}/`;
  let running = server;
  try {
    const page = await phonePage(browser);
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', MOBILE);
    await page.goto(address, {waitUntil: 'domcontentloaded'});
    const firstVisit = await homeSeconds(page, 90000);
    await settled(page);
    const firstBytes = server.bytesSent();

    await server.stop();
    running = null;
    await page.setOfflineMode(true);
    await page.reload({waitUntil: 'domcontentloaded'}).catch(() => {});
    const offline = await homeSeconds(page, 20000);
    await page.close();
    return {firstVisit, firstBytes, offline};
  } finally {
    await browser.close();
    await running?.stop();
  }
}

function report(figures) {
  const seconds = (value) => value === null ? 'never' : `${value.toFixed(2)} s`;
  console.log('Loading over a phone line (1.5 Mbit/s, 150 ms latency), fresh profile');
  console.log(`  first visit        home screen ${seconds(figures.firstVisit)} after navigation`);
  console.log(`  bytes sent         ${(figures.firstBytes / 1e6).toFixed(2)} MB on the first visit`);
  console.log(`  repeat, offline    home screen ${seconds(figures.offline)} after navigation`);
  return [
    [`first visit to the home screen within ${GOALS.firstVisitSeconds} s`,
     figures.firstVisit !== null && figures.firstVisit <= GOALS.firstVisitSeconds],
    [`first visit sends at most ${GOALS.firstVisitBytes / 1e6} MB`,
     figures.firstBytes <= GOALS.firstVisitBytes],
    [`repeat visit offline reaches the home screen within ${GOALS.offlineSeconds} s`,
     figures.offline !== null && figures.offline <= GOALS.offlineSeconds],
  ];
}

module.exports = {loadRun, report};

if (require.main === module) {
  const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
  loadRun(site).then((figures) => {
    const goals = report(figures);
    let missed = 0;
    for (const [goal, met] of goals) {
      console.log(`  goal: ${goal}: ${met ? 'met' : 'MISSED'}`);
      if (!met) missed++;
    }
    process.exit(missed ? 1 : 0);
  }, (error) => {
    console.error('load-bench: ' + error.message);
    process.exit(1);
  });
}
