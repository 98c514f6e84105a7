// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: after one visit every file of the page comes
// from the cache, so that it opens with no network; each answer from the
// cache is refreshed behind it, so that a new version shows on the next
// opening. Only the page's own files are ever asked for.
'use strict';

const CACHE = 'rollover-page-1';
const FILES = [
  './',
  'index.html',
  'app.js',
  'style.css',
  'rollover-core.js',
  'manifest.webmanifest',
  'icons/rollover-32.png',
  'icons/rollover-180.png',
  'icons/rollover-192.png',
  'icons/rollover-256.png',
  'icons/rollover-512.png',
];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// A fresh copy into the cache, where the network gives one.
function refresh(request) {
  return fetch(request).then(response => {
    if (response.ok && response.type === 'basic') {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put(request, copy));
    }
    return response;
  });
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.match(request, { ignoreSearch: true }).then(cached => {
    const fresh = refresh(request).catch(() => cached);
    if (cached) {
      event.waitUntil(fresh.then(() => undefined, () => undefined));
      return cached;
    }
    return fresh.then(response => response || caches.match('index.html'));
  }));
});
