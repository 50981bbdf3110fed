// The page's offline copy (sw.js): registered once the page is up, and a new version of the
// site offered when the browser finds one, taken only when the learner asks.

// Registers the worker; offer(take) is called once a new version waits, take() reloads
// the page on it.
export function keepOffline(offer) {
  if (!('serviceWorker' in navigator)) return; // an insecure origin, or an old browser
  // A page with no worker yet takes the first one quietly; only a replacement is news.
  const hadWorker = Boolean(navigator.serviceWorker.controller);
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!hadWorker || reloading) return;
    reloading = true;
    location.reload();
  });
  const offerWaiting = (registration) => {
    if (!registration.waiting || !navigator.serviceWorker.controller) return;
    offer(() => registration.waiting.postMessage('take-new-version'));
  };
  // updateViaCache 'none': the worker and its file list are always asked of the server,
  // so that a new version is seen at the next visit, never hidden by the HTTP cache.
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
    offerWaiting(registration);
    registration.addEventListener('updatefound', () => {
      const incoming = registration.installing;
      incoming.addEventListener('statechange', () => {
        if (incoming.state === 'installed') offerWaiting(registration);
      });
    });
  }).catch((error) => console.warn(`No offline copy: ${error.message}`));
}
