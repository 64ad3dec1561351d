// The site's service worker: it keeps every file of the site (the list and
// the version are written in at build time), so that after one visit every
// lesson opens and reloads offline. A new build is a new version: its
// worker takes the new files, replaces the old ones at once and takes over
// the open pages, so no lesson stays on an old build.
var version = '@VERSION@';
var files = @FILES@;

// Keeps the site's files under this version.
self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(version).then(function (cache) {
    return cache.addAll(files.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

// Drops the files of every other version and takes over the open pages.
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== version; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// Answers from the kept files (a lesson's ?seed= and ?sound= are the same
// file), and from the network for anything else.
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(version).then(function (cache) {
    return cache.match(e.request, {ignoreSearch: true});
  }).then(function (kept) { return kept || fetch(e.request); }));
});
