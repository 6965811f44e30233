// The one cache that keeps the player's files and the quizzes opened by
// their address, shared by the page (offline.js imports this file) and its
// service worker (importScripts): a plain script, so that both can read it.
// A quiz is kept under its address, as the server sends it.
'use strict';
globalThis.OfflineCache = {
  name: 'quiz-player',
  quizResponse(bytes) {
    const headers = { 'Content-Type': 'application/octet-stream', 'Content-Length': String(bytes.byteLength) };
    return new Response(bytes, { headers });
  },
};
