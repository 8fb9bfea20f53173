#!/usr/bin/env node
// Plays a SWF file in Ruffle inside headless Chromium, as a user would see it, and reports
// what happened as JSON on stdout: the trace output, Ruffle's warnings and errors, and the
// path of a PNG screenshot taken at the end. See README.md for the command line.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readdirSync, readFileSync, rmSync, existsSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, extname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { collectConsole, launchBrowser, removeAccelerationHint, runStep } from './browser_session.mjs';
import { probePng, regionInk } from './screenshot_pixels.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, 'node_modules', '@ruffle-rs', 'ruffle');

function usage(message) {
  process.stderr.write(`play_swf: ${message}\n` +
    'usage: node play_swf.mjs --swf FILE [--screenshot OUT.png] [--time MS | --frames N|last]\n' +
    '                         [--click X,Y]... [--probe X,Y]... [--width W --height H] [--chromium PATH]\n' +
    '                         [--verbose] [--dir FOLDER] [--wait MS] [--snap OUT.png] [--key KEY]\n' +
    '                         [--until TRACE]\n' +
    '                         [--region X,Y,W,H]... [--fonts DIR|none] [--device-font-renderer embedded|canvas]\n' +
    '       several --swf FILE [--screenshot OUT.png] pairs play one after another in one browser\n' +
    '       --under MASTER.swf (after a --swf) plays MASTER in a layer below that movie\n');
  process.exit(2);
}

function parseArgs(argv) {
  // steps: clicks, waits, key presses and snapshots, run in command-line order after playing
  const options = { movies: [], clicks: [], probes: [], regions: [], steps: [], chromium: '/usr/bin/chromium' };
  // What a movie does (its folder, time, steps, probes and regions) belongs to the --swf before
  // it; given before the first --swf, it is shared by every movie that names none of its kind.
  const owner = () => options.movies.length ? options.movies[options.movies.length - 1] : options;
  const ownList = (key) => (owner()[key] ||= []);
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = () => { if (i + 1 >= argv.length) usage(`${name} needs a value`); return argv[++i]; };
    switch (name) {
      // Each --screenshot belongs to the --swf before it (or to the first when it comes first).
      case '--swf': options.movies.push({ swf: resolve(value()), screenshot: options.movies.length ? undefined : options.screenshot }); break;
      case '--screenshot': {
        options.screenshot = resolve(value());
        if (options.movies.length) options.movies[options.movies.length - 1].screenshot = options.screenshot;
        break;
      }
      // The movie a slide stands on (its master): played in its own player below the slide's,
      // whose stage is then transparent.
      case '--under': {
        if (!options.movies.length) usage('--under belongs to a --swf before it');
        options.movies[options.movies.length - 1].under = resolve(value());
        break;
      }
      case '--time': owner().time = Number(value()); break;
      case '--frames': { const n = value(); options.frames = n === 'last' ? n : Number(n); break; }
      case '--width': options.width = Number(value()); break;
      case '--height': options.height = Number(value()); break;
      case '--chromium': options.chromium = value(); break;
      case "--verbose": options.verbose = true; break;
      case '--dir': owner().dir = resolve(value()); break;
      case '--fonts': { const dir = value(); options.fonts = dir === 'none' ? 'none' : resolve(dir); break; }
      case '--device-font-renderer': options.deviceFontRenderer = value(); break;
      case '--wait': {
        const ms = Number(value());
        if (!(ms >= 0)) usage('--wait takes milliseconds');
        ownList('steps').push({ wait: ms });
        break;
      }
      case '--snap': ownList('steps').push({ snap: resolve(value()) }); break;
      case '--key': ownList('steps').push({ key: value() }); break;
      case '--until': ownList('steps').push({ until: value() }); break;
      case '--region': {
        const [x, y, w, h] = value().split(',').map(Number);
        if (![x, y, w, h].every((n) => Number.isInteger(n) && n >= 0)) usage('--region takes X,Y,W,H in whole pixels');
        ownList('regions').push({ x, y, w, h });
        break;
      }
      case '--click':
      case '--probe': {
        const [x, y] = value().split(',').map(Number);
        if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0) usage(`${name} takes X,Y in whole pixels`);
        ownList(name === '--click' ? 'clicks' : 'probes').push({ x, y });
        if (name === '--click') ownList('steps').push({ click: { x, y } });
        break;
      }
      default: usage(`unknown option ${name}`);
    }
  }
  if (!options.movies.length) usage('--swf is required');
  for (const key of ['time', 'frames', 'width', 'height'])
    for (const holder of [options, ...options.movies])
      if (holder[key] !== undefined && holder[key] !== 'last' && !(holder[key] >= 0)) usage(`--${key} must be a non-negative number`);
  return options;
}

// Frame size in pixels, frame rate and frame count from the SWF header.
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
  const frames = rest[at + 2] | (rest[at + 3] << 8);
  return { width: Math.round((xMax - xMin) / 20), height: Math.round((yMax - yMin) / 20), rate, frames };
}

const contentTypes = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html', '.swf': 'application/x-shockwave-flash', '.map': 'application/json' };

// The font movies Ruffle draws device-font text with: --fonts DIR, else fonts/ beside the movie or
// beside its folder (a presentation's data/ folder), none with --fonts none.
function fontMovies(options, swf) {
  const candidates = options.fonts === 'none' ? [] : options.fonts ? [options.fonts]
    : [join(dirname(swf), 'fonts'), join(dirname(swf), '..', 'fonts')];
  const dir = candidates.find((d) => existsSync(d) && statSync(d).isDirectory());
  if (!dir) return null;
  const files = readdirSync(dir).filter((name) => name.endsWith('.swf')).sort();
  return { dir: resolve(dir), files };
}

// The Ruffle options for the font movies served under the URL prefix, with the default families
// the font writer always supplies when their movies are there.
function fontOptions(fonts, prefix) {
  const defaults = {};
  for (const [key, family, file] of [['sans', 'Arial', 'Arial.swf'], ['serif', 'Times New Roman', 'Times_New_Roman.swf'],
    ['typewriter', 'Courier New', 'Courier_New.swf']])
    if (fonts.files.includes(file)) defaults[key] = [family];
  return { fontSources: fonts.files.map((f) => `${prefix}${f}`), defaultFonts: defaults };
}

// The Ruffle settings of the page for the font movies of its first movie, served under /fonts/.
function fontSettings(fonts, renderer) {
  let settings = renderer ? `, deviceFontRenderer: ${JSON.stringify(renderer)}` : '';
  if (!fonts || !fonts.files.length) return settings;
  const { fontSources, defaultFonts } = fontOptions(fonts, '/fonts/');
  return settings + `, fontSources: ${JSON.stringify(fontSources)}, defaultFonts: ${JSON.stringify(defaultFonts)}`;
}

// Shows /movie.swf in a new player (extra: more load options, e.g. its font movies); with under, /under.swf first in a player below it and the
// movie's stage transparent, so the lower movie shows through.
const showMovieScript = `window.__movelleShow = (width, height, under, extra = {}) => {
  window.__movelleLoaded = false; window.__movelleLoadError = null;
  const stage = document.getElementById('stage');
  stage.style.position = 'relative';
  const create = (layer) => {
    const p = window.RufflePlayer.newest().createPlayer();
    p.style.width = width + 'px'; p.style.height = height + 'px'; p.style.display = 'block';
    p.style.position = layer ? 'relative' : 'absolute'; p.style.left = '0'; p.style.top = '0';
    p.style.zIndex = String(layer);
    stage.appendChild(p);
    return p;
  };
  const loads = [];
  window.__underPlayer = null;
  if (under) {
    window.__underPlayer = create(0);
    loads.push(window.__underPlayer.ruffle().load({ url: '/under.swf', ...extra }));
  }
  window.__moviePlayer = create(1);
  loads.push(window.__moviePlayer.ruffle().load(under ? { url: '/movie.swf', wmode: 'transparent', ...extra } : { url: '/movie.swf', ...extra }));
  Promise.all(loads).then(() => { window.__movelleLoaded = true; })
    .catch((e) => { window.__movelleLoadError = String(e); });
};`;

function page(width, height, networking, fonts = '', under = false) {
  return `<!doctype html><html><head><meta charset="utf-8"><style>html,body{margin:0;padding:0;background:#808080;overflow:hidden}</style>
<script>window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { logLevel: 'info', autoplay: 'on', unmuteOverlay: 'hidden', splashScreen: false,
  letterbox: 'off', contextMenu: 'off', warnOnUnsupportedContent: false, openUrlMode: 'deny',
  allowNetworking: '${networking}', quality: 'high', scale: 'exactfit'${fonts} };</script>
<script src="/ruffle/ruffle.js"></script></head><body><div id="stage"></div><script>
${showMovieScript}
window.__movelleShow(${width}, ${height}, ${under});
</script></body></html>`;
}

// A file of the served folder (--dir), or nothing for paths that leave it.
function folderFile(dir, pathname) {
  if (!dir) return null;
  const file = resolve(join(dir, decodeURIComponent(pathname)));
  if (!file.startsWith(dir + '/') || !existsSync(file) || !statSync(file).isFile()) return null;
  return file;
}

// dirOf: the folder served for the movie playing now; networking: whether any movie has one.
function serve(swfBytes, width, height, dirOf, networking, fonts = null, fontConfig = '', underBytes = () => null, moreFonts = []) {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let body, type;
    const served = folderFile(dirOf(), url.pathname);
    if (url.pathname === '/') { body = page(width, height, networking ? 'all' : 'none', fontConfig, !!underBytes()); type = 'text/html'; }
    else if (url.pathname === '/favicon.ico') { res.writeHead(204); res.end(); return; }
    else if (url.pathname === '/under.swf' && underBytes()) { body = underBytes(); type = contentTypes['.swf']; }
    else if (url.pathname === '/movie.swf') { body = typeof swfBytes === 'function' ? swfBytes() : swfBytes; type = contentTypes['.swf']; }
    else if (url.pathname.startsWith('/ruffle/')) {
      const name = url.pathname.slice('/ruffle/'.length);
      const file = join(ruffleDir, name);
      // Only plain file names from the Ruffle package are served.
      if (name.includes('/') || name.includes('..') || !existsSync(file) || !statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
      body = readFileSync(file); type = contentTypes[extname(file)] || 'application/octet-stream';
    } else if (fonts && url.pathname.startsWith('/fonts/') && fonts.files.includes(url.pathname.slice('/fonts/'.length))) {
      body = readFileSync(join(fonts.dir, url.pathname.slice('/fonts/'.length))); type = contentTypes['.swf'];
    } else if (/^\/fonts\/\d+\//.test(url.pathname)) {
      // /fonts/<n>/<file>: the font movies of a later movie of a batch whose fonts differ.
      const [, n, name] = url.pathname.match(/^\/fonts\/(\d+)\/(.*)$/);
      const more = moreFonts[Number(n)];
      if (!more || !more.files.includes(name)) { res.writeHead(404); res.end(); return; }
      body = readFileSync(join(more.dir, name)); type = contentTypes['.swf'];
    } else if (served) { body = readFileSync(served); type = contentTypes[extname(served)] || 'application/octet-stream'; }
    else { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    res.end(body);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// Plays one movie and returns its report. The first movie of a session opens the page; later ones
// get a new player on the same page, which saves loading Ruffle again (seconds per movie).
async function playMovie(session, options, movie) {
  const swfBytes = readFileSync(movie.swf);
  const header = readHeader(swfBytes);
  const width = options.width || header.width || 550;
  const height = options.height || header.height || 400;
  // --frames last: the movie's own frame count, played at its frame rate.
  const frames = options.frames === 'last' ? header.frames : options.frames;
  const own = (key) => movie[key] ?? options[key];
  const time = own('time'), steps = own('steps'), probes = own('probes'), regions = own('regions');
  const waitMs = time !== undefined ? time
    : frames !== undefined ? Math.ceil(1000 * frames / (header.rate || 12)) + 250 : 1000;

  const result = { swf: movie.swf, width, height, frameRate: header.rate, waitedMs: waitMs, loaded: false,
    trace: [], warnings: [], errors: [], screenshot: null, probes: [] };
  // The console listener writes into session.sink: pointed at this movie's lists while it plays.
  const listenTo = (lists) => Object.assign(session.sink, { console: undefined, ...lists });
  const ownLists = { trace: result.trace, warnings: result.warnings, errors: result.errors };
  session.movieBytes = swfBytes;
  session.dir = own('dir');
  session.underBytes = movie.under ? readFileSync(movie.under) : null;
  try {
    if (!session.tab) {
      listenTo(ownLists);
      const fonts = fontMovies(options, movie.swf);
      session.server ||= await serve(() => session.movieBytes, width, height, () => session.dir,
        [options, ...options.movies].some((m) => m.dir), fonts,
        fontSettings(fonts, options.deviceFontRenderer), () => session.underBytes, session.moreFonts);
      session.firstFonts = fonts?.dir ?? null;
      session.tab = await session.context.newPage();
      await session.tab.setViewportSize({ width, height });
      session.pending = collectConsole(session.tab, session.sink, options.verbose);
      await session.tab.goto(`http://127.0.0.1:${session.server.address().port}/`);
    } else {
      // The previous player is removed first; what its shutting down logs (its sound output
      // closing) belongs to neither movie.
      listenTo({ trace: [], warnings: [], errors: [] });
      await session.tab.evaluate(() => { window.__moviePlayer.remove(); window.__underPlayer?.remove(); });
      await session.tab.waitForTimeout(300);
      await Promise.all(session.pending);
      listenTo(ownLists);
      await session.tab.setViewportSize({ width, height });
      // A batch over several presentations: each movie gets the font movies beside it.
      const fonts = fontMovies(options, movie.swf);
      let extra = {};
      if (fonts && fonts.files.length && fonts.dir !== session.firstFonts) {
        let n = session.moreFonts.findIndex((f) => f.dir === fonts.dir);
        if (n < 0) n = session.moreFonts.push(fonts) - 1;
        extra = fontOptions(fonts, `/fonts/${n}/`);
      }
      await session.tab.evaluate(({ width, height, under, extra }) => window.__movelleShow(width, height, under, extra),
        { width, height, under: !!session.underBytes, extra });
    }
    const tab = session.tab;
    await tab.waitForFunction(() => window.__movelleLoaded || window.__movelleLoadError, null, { timeout: 30000 });
    result.loaded = await tab.evaluate(() => !!window.__movelleLoaded);
    const loadError = await tab.evaluate(() => window.__movelleLoadError || null);
    if (loadError) result.errors.push(loadError);
    await removeAccelerationHint(tab);
    await tab.waitForTimeout(waitMs);
    const state = { tab, pending: session.pending, result, traceCursor: 0,
      screenshot: async (file) => writeFileSync(file, await tab.screenshot({ clip: { x: 0, y: 0, width, height } })) };
    for (const step of steps) await runStep(state, step);
    await Promise.all(session.pending);
    // A screenshot costs time in a long batch: taken only when something looks at it.
    if (movie.screenshot || probes.length || regions.length) {
      const png = await tab.screenshot({ clip: { x: 0, y: 0, width, height } });
      if (movie.screenshot) {
        writeFileSync(movie.screenshot, png);
        result.screenshot = movie.screenshot;
      }
      result.probes = probePng(png, probes);
      if (regions.length) result.regions = regionInk(png, regions);
    }
  } catch (error) {
    // Alone, the movie's failure is the run's; in a batch the other movies still play, on a new page.
    if (options.movies.length === 1) throw error;
    result.errors.push(String(error && error.message || error));
    await session.tab?.close().catch(() => {});
    session.tab = null;
  }
  if (session.sink.console) result.console = session.sink.console;
  return result;
}

// One movie prints its report; several (one browser and one player for all) an array.
async function main() {
  const options = parseArgs(process.argv.slice(2));
  if (!existsSync(join(ruffleDir, 'ruffle.js'))) throw new Error(`Ruffle is not installed in ${ruffleDir} (run npm install in tests/player)`);
  const profile = mkdtempSync(join(tmpdir(), 'movelle-chromium-'));
  const results = [];
  const session = { context: null, tab: null, server: null, sink: {}, pending: [], moreFonts: [] };
  try {
    session.context = await launchBrowser(chromium, profile, options.chromium, { width: 550, height: 400 });
    for (const movie of options.movies) results.push(await playMovie(session, options, movie));
  } finally {
    if (session.context) await session.context.close();
    session.server?.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const report = results.length === 1 ? results[0] : results;
  process.stdout.write(JSON.stringify(report, null, 2) + '\n');
}

main().catch((error) => {
  process.stdout.write(JSON.stringify({ loaded: false, errors: [String(error && error.message || error)] }) + '\n');
  process.exit(1);
});
