// A static file server for the built site on 127.0.0.1: the browser tests start one of their
// own, and `./dev web` serves the site with it (node static_server.mjs FOLDER [PORT]). It
// answers as a common static host does: compressed where the browser takes it (Brotli, else
// gzip), with a validator (ETag, Last-Modified) that a revalidation gets 304 for, and a cache
// header (revalidate each time, or keep for `keepFor` seconds).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};
// Text compresses; the PNG and anything unknown go as they are.
const COMPRESSED = new Set(['.html', '.js', '.css', '.svg', '.txt', '.webmanifest']);

// A file's bytes in each encoding, made once per version of the file.
const encoded = new Map();
function encodings(file, stat) {
  const key = `${file} ${stat.mtimeMs} ${stat.size}`;
  let entry = encoded.get(file);
  if (!entry || entry.key !== key) {
    const identity = readFileSync(file);
    entry = { key, identity, etag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"` };
    if (COMPRESSED.has(path.extname(file))) {
      entry.br = brotliCompressSync(identity, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
      entry.gzip = gzipSync(identity, { level: 9 });
    }
    encoded.set(file, entry);
  }
  return entry;
}

// The encodings the request's Accept-Encoding takes (a q of 0 refuses one).
function chooseEncoding(entry, accepted = '') {
  const taken = new Set(accepted.split(',').map((part) => part.split(';'))
    .filter(([, q]) => !q || !/^\s*q=0(\.0*)?\s*$/.test(q))
    .map(([name]) => name.trim().toLowerCase()));
  if (entry.br && taken.has('br')) return 'br';
  if (entry.gzip && taken.has('gzip')) return 'gzip';
  return 'identity';
}

// Serves the files below `root` on `port` (0: a free one); `requests` records every path
// asked for. Nothing outside `root` is served. With `keepFor` (seconds) browsers may keep the
// files that long without asking again, as many web servers let them.
export async function startServer(root, port = 0, { keepFor = 0 } = {}) {
  const base = path.resolve(root);
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let file;
    try {
      file = path.join(base, decodeURIComponent(url.pathname));
      if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    } catch {
      file = null;
    }
    let stat = null;
    try {
      if (file !== null && file.startsWith(base + path.sep)) stat = statSync(file);
    } catch {
      stat = null;
    }
    const ok = stat !== null && stat.isFile();
    if (!ok || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(ok ? 405 : 404).end();
      return;
    }
    const entry = encodings(file, stat);
    const headers = {
      'Cache-Control': keepFor ? `public, max-age=${keepFor}` : 'no-cache',
      ETag: entry.etag,
      'Last-Modified': stat.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === entry.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const encoding = chooseEncoding(entry, req.headers['accept-encoding']);
    const body = entry[encoding];
    res.writeHead(200, {
      ...headers,
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      ...(encoding === 'identity' ? {} : { 'Content-Encoding': encoding }),
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// A server of the same kind for an empty page, the measure a load of the site is held against.
export async function startEmptyPageServer() {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-empty-'));
  await writeFile(path.join(folder, 'index.html'),
                  '<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>leer</title><body></body></html>');
  const server = await startServer(folder);
  return {
    ...server,
    close: async () => {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    },
  };
}

// The site's files and their bytes on disk, the service worker's included.
export function siteSize(root) {
  const files = readdirSync(root).filter((f) => statSync(path.join(root, f)).isFile());
  return { files: files.length, bytes: files.reduce((n, f) => n + statSync(path.join(root, f)).size, 0) };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8000'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node static_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await startServer(root, Number(port));
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    server = await startServer(root, 0);  // the usual port is taken: any free one
  }
  console.log(`Die Web-Ausgabe läuft unter ${server.url}  (beenden mit Strg+C)`);
}
