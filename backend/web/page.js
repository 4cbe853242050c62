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
  write: function (version) {
    return SaveVersion.run('readwrite', function (store) { return store.put(version, 'save'); });
  }
};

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
      refusePush('the browser holds a newer save; starting again from it');
      if (Module.onNewerSave) Module.onNewerSave();
      return;
    }
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) {
          console.error('chamber-run: progress could not be stored in the browser: ' + error);
          resolve();
          return;
        }
        // After the files: a tab that read them before this lands sees it is behind.
        Module.saveVersion = Math.max(stored, Module.saveVersion) + 1;
        Module.storagePushes++;
        SaveVersion.write(Module.saveVersion).then(resolve, resolve);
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

Module.showProblem = Module.showProblem || function (what) {
  console.error('chamber-run: ' + what);
};
