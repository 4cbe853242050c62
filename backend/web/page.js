// Runs inside the game's script before main(): the save folder on the browser's database, the
// script or recording a test passes, and the calls the game makes to the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save goes where the desktop's would under this data folder: <folder>/chamber-run/.
  ENV.XDG_DATA_HOME = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('chamber-run: the saved progress could not be read: ' + error);
    }
    removeRunDependency('save');
  });
  if (Module.scriptText) {
    FS.writeFile('/script.json', Module.scriptText);
  }
  if (Module.replayText) {
    FS.writeFile('/replay.rec', Module.replayText);
  }
});

// One push at a time; writes made during a push are pushed right after it.
Module.storagePushes = 0;
Module.syncStorage = function () {
  if (Module.syncing) {
    Module.syncAgain = true;
    return;
  }
  Module.syncing = true;
  FS.syncfs(false, function (error) {
    if (error) {
      console.error('chamber-run: progress could not be stored in the browser: ' + error);
    }
    Module.syncing = false;
    Module.storagePushes++;
    if (Module.syncAgain) {
      Module.syncAgain = false;
      Module.syncStorage();
    }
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
