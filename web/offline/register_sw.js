// Registers the service worker that keeps the whole site for play without a network. It is
// registered once the page has loaded, so that its downloads do not compete with the first
// game's. Browsers offer service workers only on https and on the loopback address; elsewhere
// the game simply runs without its offline copy.
export function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('No offline copy of the game:', error);
    });
  };
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
