// A static file server on loopback for the built site, on a port the system picks.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.vert': 'text/plain', '.frag': 'text/plain', '.png': 'image/png',
  '.md': 'text/markdown; charset=utf-8', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

export async function serveSite(folder) {
  const root = resolve(folder); // a root given with '..' in it would refuse every file
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// The built site the tests serve: $VELARO_SITE, or the usual build's.
export const siteRoot = process.env.VELARO_SITE ||
  fileURLToPath(new URL('../../build-web/site', import.meta.url));

// The site served on loopback for one file's tests: started before them, closed after.
// Its url is there once the first test runs.
export function useSite(test) {
  const site = { url: '', close: async () => {} };
  test.beforeAll(async () => { Object.assign(site, await serveSite(siteRoot)); });
  test.afterAll(async () => { await site.close(); });
  return site;
}
