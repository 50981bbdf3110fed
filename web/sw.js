// The service worker: the site's files kept in the browser, so that after one visit the page
// works with no network. Each version of the site (sw-files.js, written by the build) has a
// cache of its own. A new version installs beside the running one and waits until the page
// offers it and the learner takes it (offline.js): the page in use never changes under them.
importScripts('sw-files.js');

const { version, files } = self.velaroSite;
const kCachePrefix = 'velaro-';
const cacheName = `${kCachePrefix}${version}`;

self.addEventListener('install', (event) => {
  // Straight from the server, past the browser's HTTP cache: the version's own files.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks for this when the learner takes the new version.
self.addEventListener('message', (event) => {
  if (event.data === 'take-new-version') self.skipWaiting();
});

// The site's files from the cache, whatever the query (?scene=... is the page's own); the
// rest, and anything missing, from the network.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
