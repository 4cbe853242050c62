// Runs inside the game's script before main(): the save folder on the browser's database, the
// script or recording a test passes, and the calls the game makes to the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save goes where the desktop's would under this data folder: <folder>/chamber-run/.
  ENV.XDG_DATA_HOME = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  // Read only once this tab holds the save (the page decides, see web/tabs.js), so a tab that
  // took it over from another reads what that one wrote last.
  (Module.whenSaveHeld || Promise.resolve.bind(Promise))().then(function () {
    return SaveVersion.read();
  }).then(function (version) {
    Module.saveVersion = version;
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('chamber-run: the saved progress could not be read: ' + error);
      }
      removeRunDependency('save');
    });
  });
  if (Module.scriptText) {
    FS.writeFile('/script.json', Module.scriptText);
  }
  if (Module.replayText) {
    FS.writeFile('/replay.rec', Module.replayText);
  }
});

// The number of pushes the database has taken, in a database beside the save's. A push goes
// only from the version it was read at: a copy older than the database's (another tab wrote
// meanwhile) is never pushed over it; the page starts again from the newer one instead.
var SaveVersion = {
  open: function () {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open('chamber-run-save-version', 1);
      request.onupgradeneeded = function () { request.result.createObjectStore('version'); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  },
  run: function (mode, act) {
    return SaveVersion.open().then(function (db) {
      return new Promise(function (resolve, reject) {
        var transaction = db.transaction('version', mode);
        var request = act(transaction.objectStore('version'));
        transaction.oncomplete = function () { db.close(); resolve(request.result); };
        transaction.onerror = function () { db.close(); reject(transaction.error); };
      });
    });
  },
  read: function () {
    return SaveVersion.run('readonly', function (store) { return store.get('save'); })
        .then(function (version) { return version || 0; }, function () { return 0; });
  },
  // Stores `next` unless another writer moved the version past `from` since it was read: the
  // number never goes back. The version now stored, or null when the other writer's stays.
  advance: function (from, next) {
    return SaveVersion.run('readwrite', function (store) {
      var request = store.get('save');
      request.onsuccess = function () {
        if ((request.result || 0) <= from) store.put(next, 'save');
      };
      return request;
    }).then(function (found) { return (found || 0) <= from ? next : null; });
  }
};

function startFromNewerSave(why) {
  refusePush(why);
  if (Module.onNewerSave) Module.onNewerSave();
}

// One push at a time; writes made during a push are pushed right after it.
Module.storagePushes = 0;
Module.storageRefusals = 0;
Module.saveHeld = Module.saveHeld || function () { return true; };
function refusePush(why) {
  Module.storageRefusals++;
  console.warn('chamber-run: progress not stored: ' + why);
}
function pushSave() {
  return SaveVersion.read().then(function (stored) {
    if (stored > Module.saveVersion) {
      startFromNewerSave('the browser holds a newer save; starting again from it');
      return;
    }
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) {
          console.error('chamber-run: progress could not be stored in the browser: ' + error);
          resolve();
          return;
        }
        // After the files: a tab that read them before this lands sees it is behind. A writer
        // that came between the check and here keeps its number, and this page starts again.
        SaveVersion.advance(stored, Math.max(stored, Module.saveVersion) + 1).then(function (version) {
          if (version === null) {
            startFromNewerSave('another writer stored a newer save meanwhile; starting again from it');
          } else {
            Module.saveVersion = version;
            Module.storagePushes++;
          }
          resolve();
        }, resolve);
      });
    });
  });
}
Module.syncStorage = function () {
  if (!Module.saveHeld()) {
    refusePush('another tab holds the save');
    return;
  }
  if (Module.syncing) {
    Module.syncAgain = true;
    return;
  }
  Module.syncing = pushSave().then(function () {
    Module.syncing = null;
    if (Module.syncAgain) {
      Module.syncAgain = false;
      Module.syncStorage();
    }
  });
};
// Resolves when no push is under way or waiting.
Module.storageSettled = function () {
  return Promise.resolve(Module.syncing).then(function () {
    return Module.syncing ? Module.storageSettled() : undefined;
  });
};
Module.storageIdle = function () {
  return !Module.syncing && !Module.syncAgain;
};

// A script's press, move or release (0, 1, 2) at drawing-buffer pixels from the bottom-left,
// sent to the canvas as a finger's touch event, through the page's own input path.
Module.dispatchCanvasTouch = function (kind, x, y) {
  var canvas = Module.canvas;
  var rect = canvas.getBoundingClientRect();
  var clientX = rect.left + x * rect.width / canvas.width;
  var clientY = rect.top + (canvas.height - y) * rect.height / canvas.height;
  var touch = new Touch({identifier: 1, target: canvas, clientX: clientX, clientY: clientY,
                         pageX: clientX, pageY: clientY, screenX: clientX, screenY: clientY});
  var held = kind === 2 ? [] : [touch];
  canvas.dispatchEvent(new TouchEvent(['touchstart', 'touchmove', 'touchend'][kind], {
    bubbles: true, cancelable: true, touches: held, targetTouches: held, changedTouches: [touch]
  }));
};

// A run with a script ends with it: the failures it printed and its exit code, for the page.
Module.scenario = {done: false, exitCode: null, failures: []};
var pagePrint = Module.print || console.log.bind(console);
Module.print = function (text) {
  if (/^FAIL /.test(text)) {
    Module.scenario.failures.push(text.slice(5));
  }
  pagePrint(text);
};
Module.runFinished = function (exitCode) {
  Module.scenario.done = true;
  Module.scenario.exitCode = exitCode;
};

// Away while the page is hidden, left for the back-forward cache (pagehide) or frozen by a
// phone that stops background tabs. Told from each event's own handler: a hidden page gets no
// animation frames, so anything that waited for the next one would wait until it is shown.
Module.watchPage = function (tell) {
  var left = false;
  var frozen = false;
  var report = function () { tell(document.visibilityState === 'hidden' || left || frozen); };
  Module.pageHandlers = [
    [document, 'visibilitychange', report],
    [window, 'pagehide', function () { left = true; report(); }],
    [window, 'pageshow', function () { left = false; report(); }],
    [document, 'freeze', function () { frozen = true; report(); }],
    [document, 'resume', function () { frozen = false; report(); }]
  ];
  Module.pageHandlers.forEach(function (h) { h[0].addEventListener(h[1], h[2]); });
  report();
};
Module.unwatchPage = function () {
  (Module.pageHandlers || []).forEach(function (h) { h[0].removeEventListener(h[1], h[2]); });
  Module.pageHandlers = [];
};

// The log's lines come through stderr as "[time] [level] text"; each goes to the console method
// of its level, so a page's console filters them as it would its own. Anything else on stderr
// (a C library's complaint) is a warning.
var consoleOf = {debug: 'debug', trace: 'debug', info: 'info', warning: 'warn', error: 'error',
                 critical: 'error'};
Module.printErr = function (text) {
  var level = /^\[[^\]]*\] \[(\w+)\]/.exec(text);
  console[(level && consoleOf[level[1]]) || 'warn'](text);
};

// The screen wake lock, where the browser has one: asked for while a level is played, given
// back on pause. The browser takes it back itself when the page is hidden; the game asks again
// when it is shown and still playing. A refusal (no permission, a low battery) only costs the
// screen staying on.
Module.wakeLock = null;
Module.wakeLockWanted = false;
Module.holdWakeLock = function (hold) {
  Module.wakeLockWanted = hold;
  if (!hold) {
    if (Module.wakeLock) Module.wakeLock.release().catch(function () {});
    Module.wakeLock = null;
    return;
  }
  if (Module.wakeLock || !navigator.wakeLock) return;
  navigator.wakeLock.request('screen').then(function (lock) {
    if (!Module.wakeLockWanted || Module.wakeLock) {
      lock.release().catch(function () {});
      return;
    }
    Module.wakeLock = lock;
    lock.addEventListener('release', function () {
      if (Module.wakeLock === lock) Module.wakeLock = null;
    });
  }).catch(function (error) {
    console.info('chamber-run: no screen wake lock: ' + error.message);
  });
};

Module.showProblem = Module.showProblem || function (what) {
  console.error('chamber-run: ' + what);
};
