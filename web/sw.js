// The offline cache: the whole build, kept under the build's own name. A new build (a new name
// here) is fetched whole into a cache of its own and replaces the old one when ready; the
// player's saves live in IndexedDB and are never touched.
var BUILD = "@BUILD@";
var CACHE = "zorizu-duvazuv-" + BUILD;
var FILES = ["./", "index.js", "index.wasm", "index.data", "index.worker.js", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("zorizu-duvazuv-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's threads need a cross-origin isolated page; answers from the cache say so too.
function isolated(response) {
  if (!response || response.status === 0) return response;
  var headers = new Headers(response.headers);
  // The body is already decoded: its length and encoding are no longer the wire's.
  headers.delete("Content-Length");
  headers.delete("Content-Encoding");
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: headers });
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any query is the cached page.
  var key = request.mode === "navigate" ? new Request(new URL("./", self.location).href) : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === "navigate" }).then(function (hit) {
      if (hit) return isolated(hit);
      return fetch(request).then(function (response) { return isolated(response); });
    });
  }));
});
