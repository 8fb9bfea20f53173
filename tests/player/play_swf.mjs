#!/usr/bin/env node
// Plays a SWF file in Ruffle inside headless Chromium, as a user would see it, and reports
// what happened as JSON on stdout: the trace output, Ruffle's warnings and errors, and the
// path of a PNG screenshot taken at the end. See README.md for the command line.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, extname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, 'node_modules', '@ruffle-rs', 'ruffle');

function usage(message) {
  process.stderr.write(`play_swf: ${message}\n` +
    'usage: node play_swf.mjs --swf FILE [--screenshot OUT.png] [--time MS | --frames N]\n' +
    '                         [--click X,Y]... [--probe X,Y]... [--width W --height H] [--chromium PATH]\n' +
    '                         [--verbose] [--dir FOLDER] [--wait MS] [--snap OUT.png] [--key KEY]\n' +
    '                         [--until TRACE]\n' +
    '                         [--region X,Y,W,H]...\n');
  process.exit(2);
}

function parseArgs(argv) {
  // steps: clicks, waits, key presses and snapshots, run in command-line order after playing
  const options = { clicks: [], probes: [], regions: [], steps: [], chromium: '/usr/bin/chromium' };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = () => { if (i + 1 >= argv.length) usage(`${name} needs a value`); return argv[++i]; };
    switch (name) {
      case '--swf': options.swf = resolve(value()); break;
      case '--screenshot': options.screenshot = resolve(value()); break;
      case '--time': options.time = Number(value()); break;
      case '--frames': options.frames = Number(value()); break;
      case '--width': options.width = Number(value()); break;
      case '--height': options.height = Number(value()); break;
      case '--chromium': options.chromium = value(); break;
      case "--verbose": options.verbose = true; break;
      case '--dir': options.dir = resolve(value()); break;
      case '--wait': {
        const ms = Number(value());
        if (!(ms >= 0)) usage('--wait takes milliseconds');
        options.steps.push({ wait: ms });
        break;
      }
      case '--snap': options.steps.push({ snap: resolve(value()) }); break;
      case '--key': options.steps.push({ key: value() }); break;
      case '--until': options.steps.push({ until: value() }); break;
      case '--region': {
        const [x, y, w, h] = value().split(',').map(Number);
        if (![x, y, w, h].every((n) => Number.isInteger(n) && n >= 0)) usage('--region takes X,Y,W,H in whole pixels');
        options.regions.push({ x, y, w, h });
        break;
      }
      case '--click':
      case '--probe': {
        const [x, y] = value().split(',').map(Number);
        if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0) usage(`${name} takes X,Y in whole pixels`);
        (name === '--click' ? options.clicks : options.probes).push({ x, y });
        if (name === '--click') options.steps.push({ click: { x, y } });
        break;
      }
      default: usage(`unknown option ${name}`);
    }
  }
  if (!options.swf) usage('--swf is required');
  for (const key of ['time', 'frames', 'width', 'height'])
    if (options[key] !== undefined && !(options[key] >= 0)) usage(`--${key} must be a non-negative number`);
  return options;
}

// Frame size in pixels and frame rate from the SWF header.
function readHeader(bytes) {
  const signature = bytes.subarray(0, 3).toString('latin1');
  if (signature !== 'FWS' && signature !== 'CWS') throw new Error('not a SWF file');
  let rest = bytes.subarray(8);
  if (signature === 'CWS') rest = inflateSync(rest, { finishFlush: 2 /* Z_SYNC_FLUSH: tolerate a cut stream */ });
  let bit = 0;
  const bits = (n) => {
    let v = 0;
    for (let i = 0; i < n; i++, bit++) v = (v << 1) | ((rest[bit >> 3] >> (7 - (bit & 7))) & 1);
    return v;
  };
  const signed = (n) => { const v = bits(n); return n > 0 && (v & (1 << (n - 1))) ? v - (1 << n) : v; };
  const nbits = bits(5);
  const xMin = signed(nbits), xMax = signed(nbits), yMin = signed(nbits), yMax = signed(nbits);
  const at = (bit + 7) >> 3;
  const rate = rest[at + 1] + rest[at] / 256;
  return { width: Math.round((xMax - xMin) / 20), height: Math.round((yMax - yMin) / 20), rate };
}

const contentTypes = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html', '.swf': 'application/x-shockwave-flash', '.map': 'application/json' };

function page(width, height, networking) {
  return `<!doctype html><html><head><meta charset="utf-8"><style>html,body{margin:0;padding:0;background:#808080;overflow:hidden}</style>
<script>window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { logLevel: 'info', autoplay: 'on', unmuteOverlay: 'hidden', splashScreen: false,
  letterbox: 'off', contextMenu: 'off', warnOnUnsupportedContent: false, openUrlMode: 'deny',
  allowNetworking: '${networking}', quality: 'high', scale: 'exactfit' };</script>
<script src="/ruffle/ruffle.js"></script></head><body><div id="stage"></div><script>
const player = window.RufflePlayer.newest().createPlayer();
player.style.width = '${width}px'; player.style.height = '${height}px'; player.style.display = 'block';
document.getElementById('stage').appendChild(player);
player.ruffle().load({ url: '/movie.swf' }).then(() => { window.__movelleLoaded = true; })
  .catch((e) => { window.__movelleLoadError = String(e); });
</script></body></html>`;
}

// A file of the served folder (--dir), or nothing for paths that leave it.
function folderFile(dir, pathname) {
  if (!dir) return null;
  const file = resolve(join(dir, decodeURIComponent(pathname)));
  if (!file.startsWith(dir + '/') || !existsSync(file) || !statSync(file).isFile()) return null;
  return file;
}

function serve(swfBytes, width, height, dir) {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let body, type;
    const served = folderFile(dir, url.pathname);
    if (url.pathname === '/') { body = page(width, height, dir ? 'all' : 'none'); type = 'text/html'; }
    else if (url.pathname === '/favicon.ico') { res.writeHead(204); res.end(); return; }
    else if (url.pathname === '/movie.swf') { body = swfBytes; type = contentTypes['.swf']; }
    else if (url.pathname.startsWith('/ruffle/')) {
      const name = url.pathname.slice('/ruffle/'.length);
      const file = join(ruffleDir, name);
      // Only plain file names from the Ruffle package are served.
      if (name.includes('/') || name.includes('..') || !existsSync(file) || !statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
      body = readFileSync(file); type = contentTypes[extname(file)] || 'application/octet-stream';
    } else if (served) { body = readFileSync(served); type = contentTypes[extname(served)] || 'application/octet-stream'; }
    else { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    res.end(body);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// The pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are).
function decodePng(png) {
  let at = 8, width = 0, height = 0, colorType = 0, depth = 0;
  const idat = [];
  while (at + 8 <= png.length) {
    const length = png.readUInt32BE(at), type = png.subarray(at + 4, at + 8).toString('latin1');
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); depth = data[8]; colorType = data[9]; }
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  if (depth !== 8 || (colorType !== 2 && colorType !== 6)) throw new Error('unexpected screenshot format');
  const bpp = colorType === 6 ? 4 : 3, stride = width * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? pixels[y * stride + x - bpp] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? pixels[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (filter === 1) v += a; else if (filter === 2) v += b; else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, bpp, stride, pixels };
}

// Colours of a few pixels of the screenshot.
function probePng(png, points) {
  const { width, height, bpp, stride, pixels } = decodePng(png);
  return points.map(({ x, y }) => {
    if (x >= width || y >= height) return { x, y, rgba: null };
    const o = y * stride + x * bpp;
    return { x, y, rgba: [pixels[o], pixels[o + 1], pixels[o + 2], bpp === 4 ? pixels[o + 3] : 255] };
  });
}

// For each region: how many pixels differ clearly from its most common colour (text, lines).
function regionInk(png, regions) {
  const { width, height, bpp, stride, pixels } = decodePng(png);
  return regions.map((region) => {
    const colours = new Map(), seen = [];
    for (let y = region.y; y < Math.min(height, region.y + region.h); y++)
      for (let x = region.x; x < Math.min(width, region.x + region.w); x++) {
        const o = y * stride + x * bpp, rgb = [pixels[o], pixels[o + 1], pixels[o + 2]];
        const key = rgb.join(',');
        colours.set(key, (colours.get(key) || 0) + 1);
        seen.push(rgb);
      }
    let common = [0, 0, 0], most = -1;
    for (const [key, n] of colours) if (n > most) { most = n; common = key.split(',').map(Number); }
    const ink = seen.filter((c) => Math.abs(c[0] - common[0]) + Math.abs(c[1] - common[1]) + Math.abs(c[2] - common[2]) > 96).length;
    return { ...region, ink };
  });
}

// Ruffle logs "%cLEVEL%c file:line%c message" with CSS arguments; trace() output comes from
// its log adapter. Other page warnings and errors count too, except the browser's own GPU notes.
function classify(type, format, text, result) {
  const ruffle = typeof format === 'string' && format.match(/^%c(\w+)%c (\S+)%c ([\s\S]*)$/);
  if (ruffle) {
    const [, level, location, message] = ruffle;
    if (location.startsWith('web/src/log_adapter.rs')) result.trace.push(message);
    else if (level === 'ERROR') result.errors.push(`${location}: ${message}`);
    else if (level === 'WARN') result.warnings.push(`${location}: ${message}`);
    return;
  }
  if (/GL Driver Message|GPU stall/.test(text)) return;
  if (type === 'error') result.errors.push(text);
  else if (type === 'warning') result.warnings.push(text);
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  if (!existsSync(join(ruffleDir, 'ruffle.js'))) throw new Error(`Ruffle is not installed in ${ruffleDir} (run npm install in tests/player)`);
  const swfBytes = readFileSync(options.swf);
  const header = readHeader(swfBytes);
  const width = options.width || header.width || 550;
  const height = options.height || header.height || 400;
  const waitMs = options.time !== undefined ? options.time
    : options.frames !== undefined ? Math.ceil(1000 * options.frames / (header.rate || 12)) + 250 : 1000;

  const result = { swf: options.swf, width, height, frameRate: header.rate, waitedMs: waitMs, loaded: false,
    trace: [], warnings: [], errors: [], screenshot: null, probes: [] };
  const server = await serve(swfBytes, width, height, options.dir);
  const profile = mkdtempSync(join(tmpdir(), 'movelle-chromium-'));
  let context;
  try {
    // A fresh profile folder each run (playwright passes it as --user-data-dir).
    context = await chromium.launchPersistentContext(profile, {
      executablePath: options.chromium, headless: true, viewport: { width, height },
      args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    const tab = context.pages()[0] || await context.newPage();
    const pending = [];
    tab.on('console', (message) => {
      if (options.verbose) (result.console ||= []).push(`${message.type()}: ${message.text()}`);
      const first = message.args()[0];
      pending.push((first ? first.jsonValue() : Promise.resolve(null)).catch(() => null)
        .then((format) => classify(message.type(), format, message.text(), result)));
    });
    tab.on('pageerror', (error) => result.errors.push(String(error)));
    await tab.goto(`http://127.0.0.1:${server.address().port}/`);
    await tab.waitForFunction(() => window.__movelleLoaded || window.__movelleLoadError, null, { timeout: 30000 });
    result.loaded = await tab.evaluate(() => !!window.__movelleLoaded);
    const loadError = await tab.evaluate(() => window.__movelleLoadError || null);
    if (loadError) result.errors.push(loadError);
    // With a software renderer Ruffle offers a hint about hardware acceleration on the first
    // mouse-over; it would cover the stage.
    await tab.evaluate(() => {
      const player = document.querySelector('#stage > *');
      player?.shadowRoot?.getElementById('hardware-acceleration-modal')?.remove();
    });
    await tab.waitForTimeout(waitMs);
    let traceCursor = 0; // --until looks at trace lines after the last one it found
    for (const step of options.steps) {
      if (step.click) {
        // Step by step, so the player sees the pointer arrive, press and release in separate frames.
        await tab.mouse.move(step.click.x, step.click.y);
        await tab.waitForTimeout(150);
        await tab.mouse.down();
        await tab.waitForTimeout(150);
        await tab.mouse.up();
        await tab.waitForTimeout(300);
      } else if (step.wait !== undefined) {
        await tab.waitForTimeout(step.wait);
      } else if (step.until !== undefined) {
        // Waits (up to 30 s) for a trace line equal to the text.
        const deadline = Date.now() + 30000;
        let found = -1;
        while (found < 0 && Date.now() < deadline) {
          await Promise.all(pending);
          found = result.trace.findIndex((line, i) => i >= traceCursor && line === step.until);
          if (found < 0) await tab.waitForTimeout(50);
        }
        if (found < 0) result.errors.push(`timed out waiting for the trace "${step.until}"`);
        else traceCursor = found + 1;
      } else if (step.key) {
        await tab.keyboard.press(step.key);
        await tab.waitForTimeout(300);
      } else if (step.snap) {
        writeFileSync(step.snap, await tab.screenshot({ clip: { x: 0, y: 0, width, height } }));
        (result.snapshots ||= []).push(step.snap);
      }
    }
    await Promise.all(pending);
    const png = await tab.screenshot({ clip: { x: 0, y: 0, width, height } });
    if (options.screenshot) {
      writeFileSync(options.screenshot, png);
      result.screenshot = options.screenshot;
    }
    result.probes = probePng(png, options.probes);
    if (options.regions.length) result.regions = regionInk(png, options.regions);
  } finally {
    if (context) await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  process.stdout.write(JSON.stringify(result, null, 2) + '\n');
}

main().catch((error) => {
  process.stdout.write(JSON.stringify({ loaded: false, errors: [String(error && error.message || error)] }) + '\n');
  process.exit(1);
});
