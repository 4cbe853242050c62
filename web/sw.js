// The page's service worker: it lets the game start without a network. The page itself puts
// each build's files, and last the page that names them, into a cache of that build's own
// ("chamber-run-<build>"), and drops the older builds' caches once its set is whole (see
// loader.js). So this worker only has to answer: the page from the network while there is
// one (a new build is taken at the next visit), else the one a whole cached build holds; and
// the hashed files from the cache before the network.
'use strict';
const PREFIX = 'chamber-run-';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

async function cachedPage() {
  for (const name of (await caches.keys()).filter((key) => key.startsWith(PREFIX))) {
    const page = await (await caches.open(name)).match('index.html');
    if (page) return page;
  }
  return Response.error();
}

// A hashed name never changes: the cache answers first. Anything else (the page, the manifest,
// the icons) comes from the network while there is one.
const HASHED = /\/chamber-run\.[0-9a-f]{10}\.[a-z]+$/;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(cachedPage));
  } else if (HASHED.test(url.pathname)) {
    event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
  } else {
    event.respondWith(fetch(request).catch(() => caches.match(request, {ignoreSearch: true})
                                                     .then((hit) => hit || Response.error())));
  }
});
