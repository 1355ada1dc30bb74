'use strict';
// Keeps one build of the page for offline play. Each build has a cache of
// its own, named after the build, and fills it whole before it takes over:
// every file is checked against the digest the build wrote for it, so a
// file of another build (a deployment half-way through, a stale copy on
// the way) fails the install instead of being kept. The worker then serves
// only its own cache, so a page never gets some files of one build and
// some of another. A new build waits until the page asks for it (the page
// offers it) or until no page of the old one is open.
// scripts/stamp_web.sh fills in the two lines below.
const BUILD = 'unstamped';
const FILES = [];
// Files kept as the page first asks for them (the sounds, after the
// player's first press), checked as the others are.
const LATER = [];
const CACHE = 'velmora-' + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this build wrote it: from the HTTP cache when that copy is
// right (the page has just fetched it), else from the server itself.
async function fetchChecked(name, digest) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) continue;
    const bytes = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) === digest) return response;
  }
  throw new Error('velmora: ' + name + ' is not the file of build ' + BUILD);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Nothing is kept until every file has been checked.
    const got = await Promise.all(FILES.map(([name, digest]) => fetchChecked(name, digest)));
    const cache = await caches.open(CACHE);
    await Promise.all(got.map((response, i) => cache.put(FILES[i][0], response)));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('velmora-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks for the waiting build when the player takes it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-new-build') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  // The page itself, whatever its query (?replay=...).
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) {
    name = 'index.html';
  } else if (url.search !== '') {
    return;
  }
  name = decodeURIComponent(name);
  const later = LATER.find(([file]) => file === name);
  if (!later && !FILES.some(([file]) => file === name)) return;  // a script to watch, say: the network's
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    if (kept || !later) return kept || fetch(request);
    const response = await fetchChecked(name, later[1]);
    await cache.put(name, response.clone());
    return response;
  })());
});
