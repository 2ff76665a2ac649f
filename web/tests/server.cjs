// A static web server for one folder, on 127.0.0.1 only, with node's own
// modules: what a course's page would be, for the browser tests. It keeps
// the path of every request, so a test can tell that the page asked for
// nothing after it loaded.
//   node server.cjs FOLDER [PORT]     serves FOLDER until stopped
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8'};

// Resolves to {url, requests, close()} once listening.
function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const wanted = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = path.join(root, wanted);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream'});
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, requests,
               close: () => new Promise((done) => server.close(done))});
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  serve(process.argv[2] ?? '.', Number(process.argv[3] ?? 8000)).then((s) => console.log(s.url));
}
