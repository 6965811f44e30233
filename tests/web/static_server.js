// A static file server for the browser tests: the built page at /, and when
// given, a folder of quiz files at /quizzes/ and another at /quizzes/bad/.
// /quizzes/held/NAME sends the first half of /quizzes/NAME and holds the
// rest until releaseHeld() is called, so that a test sees a download under
// way without depending on timing. holdNext(PATH) keeps the next request
// for PATH unanswered until its release() is called (arrived settles once
// that request has come), for a page or a worker that a test wants late.
// holdAfter(PATH, BYTES) sends the next answer for PATH up to BYTES and
// the rest once its release() is called.
// /quizzes/broken/NAME sends the first half of /quizzes/NAME and then
// drops the connection; /quizzes/refused/NAME drops it before any answer.
// missNext(PATH) answers the next request for PATH as if the file were
// missing; served(PATH) tells how many requests for PATH have come.
// Serves nothing else; no directory lists. Sends each file's length, as a
// web space does.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.exe': 'application/octet-stream', '.txt': 'text/plain', '.svg': 'image/svg+xml',
};

function inside(root, relative) {
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  return file.startsWith(path.resolve(root) + path.sep) ? file : null;
}

// Resolves with the server, its base address, releaseHeld, holdNext,
// holdAfter, missNext and served once it listens.
function startServer(pageDir, quizDir, badDir) {
  let held = [];
  const holds = new Map();
  const cuts = new Map();   // PATH -> { bytes, rest }
  const misses = new Set();
  const counts = new Map();
  const server = http.createServer((request, response) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    counts.set(pathname, (counts.get(pathname) || 0) + 1);
    if (pathname.startsWith('/quizzes/refused/')) {
      request.socket.destroy();
      return;
    }
    const come = holds.get(pathname);
    holds.delete(pathname);
    if (come) come(() => answer(pathname, response));
    else answer(pathname, response);
  });
  const answer = (pathname, response) => {
    let file;
    const hold = pathname.startsWith('/quizzes/held/');
    const broken = pathname.startsWith('/quizzes/broken/');
    if (misses.delete(pathname)) file = null;
    else if (badDir && pathname.startsWith('/quizzes/bad/')) file = inside(badDir, pathname.slice('/quizzes/bad/'.length));
    else if (quizDir && hold) file = inside(quizDir, pathname.slice('/quizzes/held/'.length));
    else if (quizDir && broken) file = inside(quizDir, pathname.slice('/quizzes/broken/'.length));
    else if (quizDir && pathname.startsWith('/quizzes/')) file = inside(quizDir, pathname.slice('/quizzes/'.length));
    else file = inside(pageDir, pathname === '/' ? 'index.html' : pathname.slice(1));
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': fs.statSync(file).size };
    response.writeHead(200, headers);
    const cut = cuts.get(pathname);
    cuts.delete(pathname);
    if (cut) {
      const bytes = fs.readFileSync(file);
      response.write(bytes.subarray(0, cut.bytes));
      cut.rest(() => response.end(bytes.subarray(cut.bytes)));
      return;
    }
    if (broken) {
      const bytes = fs.readFileSync(file);
      response.write(bytes.subarray(0, bytes.length >> 1), () => response.destroy());
      return;
    }
    if (!hold) {
      fs.createReadStream(file).pipe(response);
      return;
    }
    const bytes = fs.readFileSync(file);
    response.write(bytes.subarray(0, bytes.length >> 1));
    held.push(() => response.end(bytes.subarray(bytes.length >> 1)));
  };
  const releaseHeld = () => {
    held.forEach((finish) => finish());
    held = [];
  };
  const holdNext = (pathname) => {
    const answering = new Promise((resolve) => holds.set(pathname, resolve));
    return { arrived: answering.then(() => {}), release: () => answering.then((answer) => answer()) };
  };
  const holdAfter = (pathname, bytes) => {
    const rest = new Promise((resolve) => cuts.set(pathname, { bytes, rest: resolve }));
    return { release: () => rest.then((send) => send()) };
  };
  const missNext = (pathname) => { misses.add(pathname); };
  const served = (pathname) => counts.get(pathname) || 0;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, base: `http://127.0.0.1:${server.address().port}`, releaseHeld, holdNext, holdAfter, missNext, served })));
}

module.exports = { startServer };
