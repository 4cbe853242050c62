// Fullscreen on the first tap, as a phone game is played: where the browser allows it, when the
// page does not already run as an installed app, and unless the player has turned it off (the
// game's settings popup, or ?fullscreen=off in the address). Asked once per visit: a player who
// leaves fullscreen is not pulled back in.
(function () {
  'use strict';
  var KEY = 'chamber-run-fullscreen';
  var asked = false;

  function installed() {
    return ['fullscreen', 'standalone'].some(function (mode) {
      return window.matchMedia && matchMedia('(display-mode: ' + mode + ')').matches;
    });
  }

  function read() {
    try {
      return localStorage.getItem(KEY);
    } catch (error) {
      return null;
    }
  }

  var Fullscreen = {
    // True where the page can go fullscreen itself; the setting is offered only then.
    offered: function () {
      return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen) &&
             !installed();
    },
    wanted: function () { return read() !== 'off'; },
    setWanted: function (on) {
      try {
        localStorage.setItem(KEY, on ? 'on' : 'off');
      } catch (error) {}
      if (!on && document.fullscreenElement) document.exitFullscreen().catch(function () {});
    }
  };

  function onTap() {
    if (asked) return;
    asked = true;
    ['pointerup', 'touchend'].forEach(function (type) {
      window.removeEventListener(type, onTap, true);
    });
    if (!Fullscreen.offered() || !Fullscreen.wanted() || document.fullscreenElement) return;
    document.documentElement.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('portrait').catch(function () {});
      }
    }).catch(function () {});
  }

  if (new URLSearchParams(location.search).get('fullscreen') === 'off') Fullscreen.setWanted(false);
  ['pointerup', 'touchend'].forEach(function (type) {
    window.addEventListener(type, onTap, true);
  });
  window.ChamberFullscreen = Fullscreen;
})();
