// A static file server for the browser tests: the built page at /, a folder
// of quiz files at /quizzes/ and, when given, another at /quizzes/bad/.
// Serves nothing else; no directory lists.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.exe': 'application/octet-stream', '.txt': 'text/plain',
};

function inside(root, relative) {
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  return file.startsWith(path.resolve(root) + path.sep) ? file : null;
}

// Resolves with the server and its base address once it listens.
function startServer(pageDir, quizDir, badDir) {
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file;
    if (badDir && pathname.startsWith('/quizzes/bad/')) file = inside(badDir, pathname.slice('/quizzes/bad/'.length));
    else if (pathname.startsWith('/quizzes/')) file = inside(quizDir, pathname.slice('/quizzes/'.length));
    else file = inside(pageDir, pathname === '/' ? 'index.html' : pathname.slice(1));
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, base: `http://127.0.0.1:${server.address().port}` })));
}

module.exports = { startServer };
