// Fetches the game's three files itself, so the bar can count every byte of each (the .js, the
// .wasm while it compiles as it streams, the .data) against the sizes the build wrote into the
// page, and keeps them in the build's own cache for the next visit and for going offline.
// The cache is whole only once the page that names the files is in it too; then the older
// builds' caches go. The service worker (sw.js) starts the page from that cache offline.
(function () {
  'use strict';
  var PREFIX = 'chamber-run-';
  var TYPES = {js: 'text/javascript', wasm: 'application/wasm', data: 'application/octet-stream'};

  function openCache(build) {
    if (!window.caches) return Promise.resolve(null);
    // Storage may be refused (a private window, a full disk): the game then loads uncached.
    return caches.open(PREFIX + build.id).catch(function () { return null; });
  }

  // The file's response, from the cache when it is there; `fresh` says it came from the network.
  function lookUp(cache, file) {
    var hit = cache ? cache.match(file.name).catch(function () { return null; })
                    : Promise.resolve(null);
    return hit.then(function (response) {
      if (response) return {response: response, fresh: false};
      return fetch(file.name).then(function (response) {
        if (!response.ok) throw new Error(file.name + ': HTTP ' + response.status);
        return {response: response, fresh: true};
      });
    });
  }

  // The body as a stream that counts its bytes as they pass and keeps them for the cache.
  function counted(response, onBytes, chunks) {
    var reader = response.body.getReader();
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (step) {
          if (step.done) {
            controller.close();
            return;
          }
          chunks.push(step.value);
          onBytes(step.value.byteLength);
          controller.enqueue(step.value);
        });
      },
      cancel: function (reason) { return reader.cancel(reason); }
    });
  }

  function store(cache, file, kind, chunks) {
    if (!cache) return Promise.resolve();
    var body = new Blob(chunks, {type: TYPES[kind]});
    return cache.put(file.name, new Response(body, {headers: {'Content-Type': TYPES[kind]}}))
        .catch(function () {});
  }

  // Resolves with the file's bytes (or, for the .wasm, its compiled module) once it is stored.
  // A cached file is handed over whole: its bytes are all here at once, and a .wasm compiled
  // straight from the cache's response may reuse the browser's compiled code.
  function load(cache, build, kind, onBytes) {
    var file = build.files[kind];
    return lookUp(cache, file).then(function (found) {
      if (!found.fresh) {
        var whole = kind === 'wasm' ? compile(found.response) : found.response.arrayBuffer();
        return whole.then(function (result) {
          onBytes(file.size);
          return result;
        });
      }
      var chunks = [];
      var body = new Response(counted(found.response, onBytes, chunks),
                              {headers: {'Content-Type': TYPES[kind]}});
      var done = kind === 'wasm' ? compile(body) : body.arrayBuffer();
      return done.then(function (result) {
        return store(cache, file, kind, chunks).then(function () { return result; });
      });
    });
  }

  function compile(response) {
    if (WebAssembly.compileStreaming) {
      return WebAssembly.compileStreaming(response);
    }
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  // The page that names this build, stored last: only then does the cache hold a whole build.
  // A page of another build (the site changed meanwhile) is not kept; the next visit takes it.
  function completeCache(cache, build) {
    if (!cache) return Promise.resolve();
    return fetch('index.html', {cache: 'no-cache'}).then(function (response) {
      return response.ok ? response.text() : '';
    }).then(function (text) {
      if (text.indexOf(build.id) < 0) return;
      return cache.put('index.html', new Response(text, {
        headers: {'Content-Type': 'text/html; charset=utf-8'}
      })).then(function () {
        return caches.keys();
      }).then(function (names) {
        return Promise.all(names.filter(function (name) {
          return name.indexOf(PREFIX) === 0 && name !== PREFIX + build.id;
        }).map(function (name) { return caches.delete(name); }));
      });
    }).catch(function () {});
  }

  function registerWorker() {
    if (!navigator.serviceWorker) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js').then(function () {}, function (error) {
      console.warn('chamber-run: no offline start: ' + error);
    });
  }

  // Loads the game into `Module`: `progress(fraction)` as the bytes come, `failed(error)` when a
  // file cannot be had. The game's script runs once it and the data are here; the .wasm may
  // still be on its way, and the game waits for it.
  function start(Module, build, progress, failed) {
    var total = 0;
    var received = 0;
    ['js', 'wasm', 'data'].forEach(function (kind) { total += build.files[kind].size; });
    function onBytes(count) {
      received += count;
      progress(Math.min(received, total) / total);
    }
    progress(0);
    return openCache(build).then(function (cache) {
      var script = load(cache, build, 'js', onBytes);
      var wasm = load(cache, build, 'wasm', onBytes);
      var data = load(cache, build, 'data', onBytes);
      var dataBytes = null;
      Module.getPreloadedPackage = function () { return dataBytes; };
      Module.instantiateWasm = function (imports, success) {
        wasm.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            success(instance, module);
          });
        }).catch(failed);
        return {};
      };
      Module.chamberFilesLoaded = Promise.all([script, wasm, data]).then(function () {
        return completeCache(cache, build);
      }).then(registerWorker).catch(failed);
      return Promise.all([script, data]).then(function (parts) {
        dataBytes = parts[1];
        var element = document.createElement('script');
        element.textContent = new TextDecoder().decode(parts[0]);
        document.body.appendChild(element);
      });
    }).catch(failed);
  }

  window.ChamberLoader = {start: start};
})();
