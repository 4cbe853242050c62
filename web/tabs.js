// One tab at a time plays and writes the save. The first tab holds a Web Lock; a tab opened
// beside it shows "Chamber Run is open in another tab" with a button to play there instead,
// which takes the lock over: the tab that had it stops (no frame, no sound, no write) and
// shows the same screen. Without Web Locks, a lease in localStorage, renewed every second,
// does the same. The tab that takes over waits for the other to say it has stopped (its last
// write done) before it reads the save, so it starts from the newest one.
(function () {
  'use strict';
  var NAME = 'chamber-run-save';
  var LEASE_KEY = 'chamber-run-save-lease';
  var TAKE_KEY = 'chamber-run-take-save';
  var LEASE_MS = 3000;
  var RENEW_MS = 1000;
  // A tab that does not answer (frozen, killed) is not waited for longer than this.
  var STOP_WAIT_MS = 1500;
  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var channel = window.BroadcastChannel ? new BroadcastChannel(NAME) : null;
  var held = false;
  var everHeld = false;
  var lostHandlers = [];
  var screen = null;

  function post(message) {
    if (channel) channel.postMessage(message);
  }

  function lose() {
    if (!held) return;
    held = false;
    lostHandlers.forEach(function (handler) { handler(); });
    showScreen();
  }

  // Web Locks: held for the page's life, or until another tab steals it.
  function lockWithLocks(steal) {
    return new Promise(function (resolve) {
      navigator.locks.request(NAME, steal ? {steal: true} : {ifAvailable: true}, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(function () {});
      }).catch(function (error) {
        if (error && error.name === 'AbortError') lose();
      });
    });
  }

  function readLease() {
    try {
      return JSON.parse(localStorage.getItem(LEASE_KEY) || 'null');
    } catch (error) {
      return null;
    }
  }

  function writeLease() {
    localStorage.setItem(LEASE_KEY, JSON.stringify({owner: me, until: Date.now() + LEASE_MS}));
  }

  function checkLease() {
    var lease = readLease();
    if (held && lease && lease.owner !== me) lose();
  }

  // The lease: free when absent or expired; the holder renews it and notices when it is taken.
  function lockWithLease(steal) {
    var lease = readLease();
    if (!steal && lease && lease.owner !== me && lease.until > Date.now()) {
      return Promise.resolve(false);
    }
    writeLease();
    var renew = setInterval(function () {
      checkLease();
      if (held) writeLease(); else clearInterval(renew);
    }, RENEW_MS);
    window.addEventListener('storage', function (event) {
      if (event.key === LEASE_KEY) checkLease();
    });
    window.addEventListener('pagehide', function () {
      var current = readLease();
      if (current && current.owner === me) localStorage.removeItem(LEASE_KEY);
    });
    return Promise.resolve(true);
  }

  function lock(steal) {
    return navigator.locks ? lockWithLocks(steal) : lockWithLease(steal);
  }

  // After taking the save from a tab: its "stopped", or the time it is given.
  function otherStopped() {
    return new Promise(function (resolve) {
      if (!channel) {
        setTimeout(resolve, RENEW_MS + 500);
        return;
      }
      var timer = setTimeout(done, STOP_WAIT_MS);
      function done() {
        clearTimeout(timer);
        channel.removeEventListener('message', onMessage);
        resolve();
      }
      function onMessage(event) {
        if (event.data && event.data.stopped && event.data.to === me) done();
      }
      channel.addEventListener('message', onMessage);
    });
  }

  if (channel) {
    channel.addEventListener('message', function (event) {
      var message = event.data || {};
      if (message.taken && message.by !== me) {
        lose();
        if (everHeld) Promise.resolve(Tabs.lastWrite()).then(function () {
          post({stopped: true, to: message.by});
        });
      }
    });
  }

  function take() {
    return lock(true).then(function () {
      held = everHeld = true;
      post({taken: true, by: me});
      return otherStopped();
    });
  }

  function showScreen() {
    if (!screen) {
      screen = document.createElement('div');
      screen.id = 'elsewhere';
      var text = document.createElement('div');
      text.id = 'elsewhere-text';
      text.textContent = 'Chamber Run is open in another tab';
      var button = document.createElement('button');
      button.id = 'play-here';
      button.type = 'button';
      button.textContent = 'Play here';
      button.addEventListener('click', function () { Tabs.playHere(); });
      screen.appendChild(text);
      screen.appendChild(button);
      document.body.appendChild(screen);
    }
    screen.classList.remove('hidden');
  }

  function hideScreen() {
    if (screen) screen.classList.add('hidden');
  }

  var Tabs = {
    // Resolves once this tab holds the save; until then the other-tab screen is shown.
    claim: function () {
      var takeOver = sessionStorage.getItem(TAKE_KEY) === '1';
      sessionStorage.removeItem(TAKE_KEY);
      if (takeOver) return take();
      var waiting = this;
      return lock(false).then(function (got) {
        if (got) {
          held = everHeld = true;
          return undefined;
        }
        showScreen();
        return new Promise(function (resolve) { waiting.pendingStart = resolve; });
      });
    },
    // The player's choice on the other-tab screen. A game that already ran here starts again
    // from the page, so it reads the save the other tab left.
    playHere: function () {
      if (this.pendingStart) {
        var start = this.pendingStart;
        this.pendingStart = null;
        take().then(function () {
          hideScreen();
          start();
        });
        return;
      }
      sessionStorage.setItem(TAKE_KEY, '1');
      location.reload();
    },
    held: function () { return held; },
    onLost: function (handler) { lostHandlers.push(handler); },
    // Resolves when the write under way (if any) is done; the page sets it.
    lastWrite: function () { return undefined; }
  };
  window.ChamberTabs = Tabs;
})();
