// A static server for the built page on 127.0.0.1 only. Serves a file's precompressed .br twin
// when the browser takes brotli, so what travels is what the page weighs.
//   node web/serve.mjs [folder] [port]     (port 0 picks a free one; the address is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

async function exists(path) {
  try { return (await stat(path)).isFile(); } catch { return false; }
}

// Resolves with the listening server; `server.url` is its address.
export function servePage(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root) || !(await exists(file))) {
      response.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const brotli = (request.headers['accept-encoding'] ?? '').includes('br') && (await exists(file + '.br'));
    if (brotli) headers['Content-Encoding'] = 'br';
    response.writeHead(200, headers).end(await readFile(brotli ? file + '.br' : file));
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    done(server);
  }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await servePage(process.argv[2] ?? 'build/web/page', Number(process.argv[3] ?? 8080));
  console.log(`Smile Studio is served at ${server.url} (Ctrl+C stops it)`);
}
