// The page as an installed phone app, in headless Chromium: the loading bar counts every file,
// one visit is enough to start again with no network at all, a rebuilt site is taken at the
// next visit, and two tabs never lose each other's progress. Each test serves the site on a
// port of its own, so each is an origin of its own with its own caches, worker and save.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {start} = require('../serve.js');
const site = require('../site.js');
const {launch, phonePage, script, scriptFailures, waitForObject, withLog} =
    require('./browser.js');

const root = path.resolve(__dirname, '..', '..');
const build = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, 'build-web'));
const shots = path.join(build, 'test-output');
const query = '?fixed-dt=0.0166667&seed=1&steps-per-frame=12';

let browser;

before(async () => {
  fs.mkdirSync(shots, {recursive: true});
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

async function reachHome(page, timeoutMs = 60000) {
  await waitForObject(page, 'Home', timeoutMs).catch((error) => {
    throw new Error(withLog(page, error.message));
  });
}

// Until every file is in this build's cache and the worker runs.
async function filesKept(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && !!Module.chamberFilesLoaded,
                             {timeout: 60000});
  await page.evaluate(() => Module.chamberFilesLoaded);
  await page.evaluate(() => navigator.serviceWorker.ready);
}

// A copy of the built site in a folder of its own, for a test that changes or stops it.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'chamber-run-site-'));
  for (const name of fs.readdirSync(build)) {
    const file = path.join(build, name);
    if (fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(folder, name));
  }
  return folder;
}

test('the loading bar reaches 100 % only once every file is in', async () => {
  const server = await start(build);
  const page = await phonePage(browser);
  try {
    // Slow enough that the three downloads overlap for seconds.
    const client = await page.createCDPSession();
    await client.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8,
    });
    await page.evaluateOnNewDocument(() => {
      window.barTrace = [];
      new MutationObserver(() => {
        const fill = document.getElementById('fill');
        if (fill) window.barTrace.push([performance.now(), parseFloat(fill.style.width) || 0]);
      }).observe(document, {attributes: true, subtree: true, attributeFilter: ['style']});
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await reachHome(page, 120000);
    const {trace, files} = await page.evaluate(() => ({
      trace: window.barTrace,
      files: performance.getEntriesByType('resource')
          .filter((entry) => /chamber-run\.[0-9a-f]+\.(js|wasm|data)$/.test(entry.name))
          .map((entry) => ({name: entry.name, end: entry.responseEnd})),
    }));
    assert.equal(files.length, 3, 'the .js, .wasm and .data were fetched once each');
    const full = trace.find(([, width]) => width >= 100);
    assert.ok(full, 'the bar reached 100 %');
    const lastFile = Math.max(...files.map((file) => file.end));
    // The two clocks may differ by a timer tick; a bar that is early is seconds early.
    assert.ok(full[0] >= lastFile - 20,
              `the bar was full at ${full[0].toFixed(0)} ms, the last file in at ${lastFile.toFixed(0)} ms`);
    const between = trace.filter(([, width]) => width > 0 && width < 100);
    assert.ok(between.length >= 5, 'the bar moved on its way, not in one jump');
    const firstFile = Math.min(...files.map((file) => file.end));
    const atFirstFile = between.filter(([at]) => at <= firstFile).pop();
    assert.ok(!atFirstFile || atFirstFile[1] < 90, 'one file in is not nearly all');
  } finally {
    await page.close();
    await server.stop();
  }
});

test('after one visit the page is installable and starts with no network at all', async () => {
  const folder = copySite();
  let server = await start(folder);
  const port = server.address().port;
  const page = await phonePage(browser);
  try {
    await page.goto(`http://127.0.0.1:${port}/${query}`);
    await reachHome(page);
    await filesKept(page);
    // Chromium's own verdict on the manifest, its icons and the worker.
    const client = await page.createCDPSession();
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would install the page');
    const {errors} = await client.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'the manifest reads without errors');
    // Really offline: the server is gone, and the page's network with it.
    await server.stop();
    server = null;
    await page.setOfflineMode(true);
    await page.reload();
    await reachHome(page);
    await page.screenshot({path: path.join(shots, 'offline-start.png')});
    const {id, kept} = await page.evaluate(async () => ({
      id: window.chamberBuild.id, kept: await caches.keys(),
    }));
    assert.deepEqual(kept, [`chamber-run-${id}`], 'one whole build is kept');
  } finally {
    await page.close();
    await server?.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test('a rebuilt site is taken at the next visit, never mixed with the old one', async () => {
  const first = copySite();
  const second = copySite();
  const server = await start(first);
  const page = await phonePage(browser);
  try {
    const address = `http://127.0.0.1:${server.address().port}/${query}`;
    await page.goto(address);
    await reachHome(page);
    await filesKept(page);
    const oldId = await page.evaluate(() => window.chamberBuild.id);

    // A new build of the game's script: it marks the page it runs in.
    fs.appendFileSync(path.join(second, 'chamber-run.js'), '\nModule.rebuiltScript = true;\n');
    const rebuilt = site.build(second);
    assert.notEqual(rebuilt.id, oldId);
    server.setRoot(second);

    const fetched = [];
    page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
    await page.goto(address);
    await reachHome(page);
    await filesKept(page);
    const seen = await page.evaluate(async () => ({
      id: window.chamberBuild.id, rebuilt: Module.rebuiltScript === true, kept: await caches.keys(),
    }));
    assert.equal(seen.id, rebuilt.id, 'the new page was served');
    assert.ok(seen.rebuilt, 'the new script runs');
    assert.deepEqual(seen.kept, [`chamber-run-${rebuilt.id}`], 'the old build\'s cache is gone');
    assert.ok(fetched.includes('/' + rebuilt.files.js.name), 'the new script was fetched');
    const oldNames = fs.readdirSync(first).filter((name) => /^chamber-run\.[0-9a-f]{10}\./.test(name) &&
                                                           !fs.existsSync(path.join(second, name)));
    assert.ok(oldNames.length > 0, 'the old build had files the new one has not');
    for (const name of oldNames) {
      assert.ok(!fetched.includes('/' + name), `${name} of the old build was not asked for`);
    }
  } finally {
    await page.close();
    await server.stop();
    fs.rmSync(first, {recursive: true, force: true});
    fs.rmSync(second, {recursive: true, force: true});
  }
});

async function elsewhereShown(page) {
  await page.waitForFunction(() => {
    const screen = document.getElementById('elsewhere');
    return screen && !screen.classList.contains('hidden') &&
           screen.textContent.includes('Chamber Run is open in another tab');
  }, {timeout: 30000});
}

test('two tabs: a level finished in the first survives the second', async () => {
  const server = await start(build);
  const address = `http://127.0.0.1:${server.address().port}/${query}`;
  const first = await phonePage(browser);
  let second;
  try {
    const level = fs.readFileSync(path.join(__dirname, 'first_level_won.json'), 'utf8');
    await first.evaluateOnNewDocument((text) => { window.chamberScript = text; }, level);
    await first.goto(address);
    assert.deepEqual(await scriptFailures(first, 240000), [], withLog(first, 'the level failed'));
    await first.waitForFunction(() => Module.storageIdle() && Module.storagePushes > 0,
                                {timeout: 30000});
    // Played on as a person would, with no script: the game runs when the second tab comes.
    await first.evaluateOnNewDocument(() => { window.chamberScript = undefined; });
    await first.reload();
    await reachHome(first);

    second = await phonePage(browser);
    await second.evaluateOnNewDocument((text) => { window.chamberScript = text; }, script([
      {do: 'wait', seconds: 1},
      {do: 'expect', pref: 'Level', int: 2},
      {do: 'expect', pref: 'Money', float: 20, tolerance: 0.01},
    ]));
    await second.goto(address);
    await elsewhereShown(second);
    await second.screenshot({path: path.join(shots, 'other-tab.png')});
    assert.equal(await second.evaluate(() => !!(window.Module && Module.calledRun)), false,
                 'the second tab does not start while the first plays');

    await second.bringToFront();
    await second.click('#play-here');
    await elsewhereShown(first);
    assert.deepEqual(await scriptFailures(second, 60000), [], withLog(second, 'the progress was lost'));

    // The first tab stopped: no more frames, and a write it tries is refused.
    const frames = await first.evaluate(() => Module.ccall('ChamberFrameStat', 'number', ['number'], [0]));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const after = await first.evaluate(() => {
      const pushes = Module.storagePushes;
      Module.syncStorage();
      return {frames: Module.ccall('ChamberFrameStat', 'number', ['number'], [0]),
              pushed: Module.storagePushes - pushes, refused: Module.storageRefusals};
    });
    assert.equal(after.frames, frames, 'the first tab draws no more frames');
    assert.equal(after.pushed, 0);
    assert.ok(after.refused > 0, 'the first tab\'s write was refused');
  } finally {
    await first.close();
    await second?.close();
    await server.stop();
  }
});

// Where Web Locks are missing (older browsers), a lease in localStorage holds the save.
for (const {name, withoutLocks} of [
  {name: 'with Web Locks', withoutLocks: false},
  {name: 'with the lease, where Web Locks are missing', withoutLocks: true},
]) {
  test(`the second tab waits for the player and takes over, ${name}`, async () => {
    const server = await start(build);
    const address = `http://127.0.0.1:${server.address().port}/${query}`;
    const tabs = [];
    try {
      for (let i = 0; i < 2; ++i) {
        const page = await phonePage(browser);
        if (withoutLocks) {
          await page.evaluateOnNewDocument(() => {
            Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
          });
        }
        tabs.push(page);
      }
      const [first, second] = tabs;
      await first.bringToFront();
      await first.goto(address);
      await reachHome(first);
      await second.bringToFront();
      await second.goto(address);
      await elsewhereShown(second);
      await second.click('#play-here');
      await reachHome(second);
      await elsewhereShown(first);
      // A finger on the stopped tab, beside the button, wakes no sound.
      await first.bringToFront();
      await first.touchscreen.tap(270, 100);
      await new Promise((resolve) => setTimeout(resolve, 300));
      const stopped = await first.evaluate(() => AL.currentCtx.audioCtx.state);
      assert.notEqual(stopped, 'running', 'the first tab\'s sound stopped');
      // Back to the first: it starts again from the page and the second one stops.
      await first.click('#play-here');
      await reachHome(first);
      await elsewhereShown(second);
    } finally {
      for (const page of tabs) await page.close();
      await server.stop();
    }
  });
}

// A real finger (not a script's events, which carry no user activation) makes the page
// fullscreen; the game's settings switch turns that off, and the next visit's tap leaves it.
test('the first tap goes fullscreen until the settings turn it off', async () => {
  const server = await start(build);
  const address = `http://127.0.0.1:${server.address().port}/?fixed-dt=0.0166667&seed=1`;
  const page = await phonePage(browser);
  const tap = async () => {
    const touch = page._client();
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 270, y: 100}]});
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
  try {
    await page.evaluateOnNewDocument((text) => { window.chamberScript = text; }, script([
      {do: 'set', appOpenAd: 'off'},
      {do: 'wait', seconds: 7},
      {do: 'tap', object: 'SettingButton'},
      {do: 'wait', seconds: 1},
      {do: 'tap', object: 'FullscreenToggle'},
      {do: 'wait', seconds: 0.5},
    ]));
    await page.goto(address);
    // On the loading screen, where a tap presses nothing.
    await waitForObject(page, 'LoadingCanvas', 60000);
    await tap();
    await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
    assert.deepEqual(await scriptFailures(page, 60000), [], withLog(page, 'the settings script failed'));
    await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
    assert.equal(await page.evaluate(() => localStorage.getItem('chamber-run-fullscreen')), 'off');

    await page.evaluateOnNewDocument(() => { window.chamberScript = undefined; });
    await page.reload();
    await waitForObject(page, 'LoadingCanvas', 60000);
    await tap();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await fullscreen(), false, 'turned off, the tap leaves the page as it is');
  } finally {
    await page.close();
    await server.stop();
  }
});

test('a copy older than the stored save is not pushed over it', async () => {
  const server = await start(build);
  const page = await phonePage(browser);
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await reachHome(page);
    await page.waitForFunction(() => Module.storageIdle(), {timeout: 30000});
    const loaded = await page.evaluate(() => Module.saveVersion);
    // Another writer (a browser without locks, a tab that slept through its loss) stored a
    // newer save behind this page's back.
    const reloaded = page.waitForNavigation({timeout: 30000});
    await page.evaluate((version) => new Promise((resolve, reject) => {
      const request = indexedDB.open('chamber-run-save-version', 1);
      request.onsuccess = () => {
        const transaction = request.result.transaction('version', 'readwrite');
        transaction.objectStore('version').put(version, 'save');
        transaction.oncomplete = () => {
          // The page's next push, once this call is back.
          setTimeout(() => Module.syncStorage(), 0);
          resolve();
        };
        transaction.onerror = () => reject(transaction.error);
      };
    }), loaded + 5);
    await reloaded;
    await reachHome(page);
    assert.ok(page.consoleLines.some((line) => /progress not stored: .*newer save/.test(line)),
              withLog(page, 'the push was refused'));
    // Started again from the newer save: its own pushes count on from there.
    assert.ok(await page.evaluate(() => Module.saveVersion) >= loaded + 5);
  } finally {
    await page.close();
    await server.stop();
  }
});
