// Once a quiz has been opened here, the page and that quiz open again
// without a network: a service worker keeps the player's files and answers
// from them and from the kept quizzes when the network does not. Browsers
// give service workers only to secure pages (https, or this machine);
// elsewhere the page works online only.
import './offline_cache.js';

const Cache = globalThis.OfflineCache;
const offlineWorks = () => 'serviceWorker' in navigator && window.isSecureContext;
let registering = null;
// A page that a worker controls from its start downloads through it, and
// the worker refreshes a quiz it keeps already.
const throughWorker = offlineWorks() && navigator.serviceWorker.controller !== null;

// Once; a later call changes nothing.
export function startOffline() {
  if (!offlineWorks() || registering) return;
  registering = navigator.serviceWorker.register('service_worker.js').catch((error) => {
    console.warn('offline use: the player is not kept', error);
    return null;
  });
}

// Whether a worker answers this site without a network: one is active, or
// the one on its way becomes active (false when it fails to install).
async function workerAnswers() {
  const registration = await (registering || null);
  for (;;) {
    if (!registration) return false;
    if (registration.active) return true;
    const next = registration.installing || registration.waiting;
    if (!next) return false;
    await new Promise((resolve) => next.addEventListener('statechange', resolve, { once: true }));
  }
}

// Keeps a downloaded quiz under its address. The page writes it itself:
// on a first visit no worker runs yet, and a message to a worker that is
// installing, being replaced or never controls this page would be lost.
// Resolves with "kept" (the quiz opens without a network), "not-kept" (the
// browser refused: no room, storage off; the pupil plays on online) or ""
// where offline use can't be. The browser's reason goes to the console.
export async function keepForOffline(url, bytes) {
  if (!offlineWorks()) return '';
  try {
    const cache = await caches.open(Cache.name);
    if (!throughWorker || !(await cache.match(url))) await cache.put(url, Cache.quizResponse(bytes));
  } catch (error) {
    console.warn('offline use: the quiz is not kept', error);
    return 'not-kept';
  }
  return (await workerAnswers()) ? 'kept' : 'not-kept';
}
