// Serves a folder of static files on 127.0.0.1, as a static web host should serve the browser
// build: for a person (`make serve`), for the browser tests and for the benchmark. Only files
// under the folder are served; anything else is a 404.
//
// The build leaves a brotli (.br) and a gzip (.gz) copy beside each file that compresses; the
// one the browser accepts goes out with its Content-Encoding and the original's Content-Type.
// Names with a content hash (chamber-run.<hash>.wasm) never change, so browsers keep them for
// a year; everything else (the page, the worker, the manifest, the icons) is checked again on
// every use, cheaply, through its ETag.
'use strict';
const crypto = require('node:crypto');
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(request) {
  const header = String(request.headers['accept-encoding'] || '');
  const names = new Set(header.split(',').map((part) => part.split(';')[0].trim()));
  return ENCODINGS.filter(([name]) => names.has(name));
}

// The body to send for `file`: the smallest copy the browser accepts, else the file itself.
function pick(file, request) {
  for (const [name, suffix] of accepted(request)) {
    if (fs.existsSync(file + suffix)) return {body: file + suffix, encoding: name};
  }
  return {body: file, encoding: null};
}

function headersFor(file, chosen, bytes) {
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Content-Length': bytes.length,
    'Cache-Control': HASHED.test(path.basename(file)) ? 'public, max-age=31536000, immutable'
                                                      : 'no-cache',
    'ETag': '"' + crypto.createHash('sha1').update(bytes).digest('hex').slice(0, 16) + '"',
    'Vary': 'Accept-Encoding',
  };
  if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
  return headers;
}

function start(root, port = 0) {
  let base = path.resolve(root);
  // Bytes written to every connection, headers included: what the site cost the network.
  let closedBytes = 0;
  const open = new Set();
  const server = http.createServer((request, response) => {
    let relative;
    try {
      relative = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.join(base, relative.endsWith('/') ? relative + 'index.html' : relative);
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    const chosen = pick(file, request);
    fs.readFile(chosen.body, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = headersFor(file, chosen, bytes);
      if (request.headers['if-none-match'] === headers.ETag) {
        response.writeHead(304, {'ETag': headers.ETag, 'Cache-Control': headers['Cache-Control'],
                                 'Vary': headers.Vary}).end();
        return;
      }
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
  });
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      open.delete(socket);
    });
  });
  server.bytesSent = () => [...open].reduce((sum, socket) => sum + socket.bytesWritten, closedBytes);
  // Serves another folder from now on, at the same address (a site replaced by a new build).
  server.setRoot = (folder) => { base = path.resolve(folder); };
  // Ends kept-alive connections too, so the address is free at once.
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of open) socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {start};

if (require.main === module) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  start(root, port).then((server) => {
    console.log(`Chamber Run: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
}
