// Keeps the page's files so that it starts without the network after its
// first visit. The cache's name carries this build's version (made from the
// files' contents when the page is built): a new build is a new worker
// with a cache of its own, and the old cache goes when it takes over.
'use strict';

const cachePrefix = 'vordel ' + self.registration.scope + ' ';
const cacheName = cachePrefix + '@PAGE_VERSION@';
const pageFiles = [@PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The address's settings (?display=mono) are the same page.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
