// Once a quiz has been opened here, the page and that quiz open again
// without a network: a service worker keeps the player's files and the
// quizzes opened by their address. Browsers give service workers only to
// secure pages (https, or this machine); elsewhere the page works online only.
export function startOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}

// Hands a downloaded quiz to the worker, which keeps it under its address:
// the first visit's download happens before the worker runs.
export function keepForOffline(url, bytes) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const copy = bytes.slice().buffer;
  navigator.serviceWorker.ready.then((registration) => {
    if (registration.active) registration.active.postMessage({ keep: url, bytes: copy }, [copy]);
  }).catch(() => {});
}
