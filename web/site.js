// Turns the linked game (chamber-run.js, .wasm, .data) into the site a host serves: the three
// files under names that carry their content's hash, so a browser may keep them for good and a
// new build can never pair an old .js with a new .wasm; the page with their names and sizes
// (its loader counts every byte against them) and its own scripts written into it; the
// service worker and the manifest; and a gzip and a brotli copy of everything that compresses,
// made once here so a server only picks the one the browser accepts.
//
//   node web/site.js BUILD_DIR
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const web = __dirname;
const GAME_FILES = ['js', 'wasm', 'data'];
// Hashed names: chamber-run.<10 hex digits>.<kind>, with their compressed copies.
const HASHED = /^chamber-run\.[0-9a-f]{10}\.(js|wasm|data)(\.br|\.gz)?$/;
const COMPRESSED_KINDS = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);

function hashOf(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
}

function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return;
  fs.writeFileSync(file, bytes);
}

function compress(file) {
  // A hashed name's copies can only hold what they held: brotli's best takes seconds.
  const made = fs.existsSync(file + '.gz') && fs.existsSync(file + '.br');
  if (made && HASHED.test(path.basename(file))) return;
  const bytes = fs.readFileSync(file);
  writeIfChanged(file + '.gz', zlib.gzipSync(bytes, {level: 9}));
  writeIfChanged(file + '.br', zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  }}));
}

// <script src="NAME.js" data-inline></script> becomes the script itself: the page needs no
// second round trip before its downloads start.
function inlineScripts(html) {
  return html.replace(/<script src="([\w-]+\.js)" data-inline><\/script>/g, (tag, name) => {
    const text = fs.readFileSync(path.join(web, name), 'utf8');
    return `<script>\n${text.replace(/<\/script/gi, '<\\/script')}</script>`;
  });
}

function build(site) {
  const files = {};
  for (const kind of GAME_FILES) {
    const bytes = fs.readFileSync(path.join(site, `chamber-run.${kind}`));
    const name = `chamber-run.${hashOf(bytes)}.${kind}`;
    writeIfChanged(path.join(site, name), bytes);
    files[kind] = {name, size: bytes.length};
  }
  const id = hashOf(Buffer.from(GAME_FILES.map((kind) => files[kind].name).join(' ')));
  const keep = new Set(Object.values(files).map((file) => file.name));
  for (const name of fs.readdirSync(site)) {
    const match = HASHED.exec(name);
    if (match && !keep.has(name.replace(/\.(br|gz)$/, ''))) fs.rmSync(path.join(site, name));
  }

  const template = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
  if (!template.includes('/*chamber-build*/null')) {
    throw new Error('web/index.html has no /*chamber-build*/null for the build\'s files');
  }
  const page = inlineScripts(template).replace('/*chamber-build*/null', JSON.stringify({id, files}));
  writeIfChanged(path.join(site, 'index.html'), Buffer.from(page));
  for (const name of ['sw.js', 'manifest.webmanifest']) {
    writeIfChanged(path.join(site, name), fs.readFileSync(path.join(web, name)));
  }
  for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...keep]) {
    if (COMPRESSED_KINDS.has(path.extname(name))) compress(path.join(site, name));
  }
  return {id, files};
}

module.exports = {build};

if (require.main === module) {
  const site = path.resolve(process.argv[2] || 'build-web');
  const {id, files} = build(site);
  console.log(`site ${id}: ${GAME_FILES.map((kind) => files[kind].name).join(', ')}`);
}
