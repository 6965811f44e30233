// The web player's service worker: keeps the player's files and the
// quizzes opened by their address, so that they open again without a
// network. The network comes first, so that a new version of the page or
// of a quiz reaches the students as soon as they are online; a kept copy
// answers only when the network does not. The build writes in the list of
// the player's files.
'use strict';
importScripts('offline_cache.js');
const Kept = self.OfflineCache.name;
const PlayerFiles = ['./', @PLAYER_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Kept)
    .then((cache) => cache.addAll(PlayerFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// { keep: address, bytes }: a quiz that a page of an earlier version
// downloaded before this worker ran. Pages now keep their quizzes themselves.
self.addEventListener('message', (event) => {
  const { keep, bytes } = event.data || {};
  if (typeof keep !== 'string' || !(bytes instanceof ArrayBuffer) || new URL(keep).origin !== self.location.origin) return;
  event.waitUntil(caches.open(Kept).then((cache) => cache.put(keep, self.OfflineCache.quizResponse(bytes))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkFirst(event));
});

// A page address with ?quiz= is the page itself.
function keyOf(request) {
  const url = new URL(request.url);
  if (request.mode === 'navigate') url.search = '';
  return url.href;
}

async function networkFirst(event) {
  const request = event.request;
  const cache = await caches.open(Kept);
  const key = keyOf(request);
  try {
    const response = await fetch(request);
    // Only what is kept already is refreshed: nothing else fills the cache.
    // The page reads the response while the copy is kept, so that a
    // download shows its progress.
    if (response.ok && (await cache.match(key))) event.waitUntil(cache.put(key, response.clone()));
    return response;
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
}
