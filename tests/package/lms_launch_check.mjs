#!/usr/bin/env node
// Opens an LMS package as an LMS would: a host page holding a recording stand-in of the LMS
// interface object ("API" for SCORM 1.2, "API_1484_11" for SCORM 2004) frames the package's
// index.html (for AICC, with the session and this server's HACP address in its query); after the
// content has loaded, the frame is taken away, as when the learner leaves.
// Prints JSON: {"calls": ["LMSInitialize ", "LMSSetValue cmi.core.lesson_status incomplete", ...],
// "content": "<url the content frame shows>", "outside": [requests not to this server], "errors": [...]}.
//   node lms_launch_check.mjs --package FOLDER --api API|API_1484_11|AICC [--chromium PATH]
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, extname, dirname, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', 'player', 'package.json'));
const { chromium } = require('playwright-core');

const args = { chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!args.package || !args.api) {
  process.stderr.write('usage: node lms_launch_check.mjs --package FOLDER --api API|API_1484_11|AICC\n');
  process.exit(2);
}
// AICC: no interface object; the package is launched with AICC_SID and AICC_URL (this server's
// /hacp), and the HACP posts it sends there are the calls: "command aicc_data".
const aicc = args.api === 'AICC';
const hacpPosts = [];
const root = resolve(args.package);

// The stand-in records every call as "Name argument value" and answers as an LMS would.
const hostPage = (origin) => `<!doctype html><html><head><meta charset="utf-8"><script>
window.calls = [];
const values = {};
function recorder(names) {
  const api = {};
  for (const [name, kind] of Object.entries(names)) {
    api[name] = function (a, b) {
      window.calls.push([name, a === undefined ? '' : String(a), b === undefined ? '' : String(b)].join(' ').trim());
      if (kind === 'get') return values[a] || '';
      if (kind === 'set') { values[a] = String(b); return 'true'; }
      if (kind === 'error') return '0';
      return 'true';
    };
  }
  return api;
}
if (${!aicc}) window.${aicc ? 'API' : args.api} = recorder(${JSON.stringify(args.api === 'API'
    ? { LMSInitialize: 'ok', LMSGetValue: 'get', LMSSetValue: 'set', LMSCommit: 'ok', LMSFinish: 'ok', LMSGetLastError: 'error' }
    : { Initialize: 'ok', GetValue: 'get', SetValue: 'set', Commit: 'ok', Terminate: 'ok', GetLastError: 'error' })});
</script></head><body><iframe id="sco" src="/package/index.html${aicc ? '?AICC_SID=session-1&AICC_URL=' + encodeURIComponent(origin + '/hacp') : ''}" width="980" height="620"></iframe></body></html>`;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.swf': 'application/x-shockwave-flash',
  '.xml': 'text/xml', '.xsd': 'text/xml' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (path === '/hacp' && req.method === 'POST') {
    let body = '';
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      const form = new URLSearchParams(body);
      hacpPosts.push([form.get('command'), form.get('session_id'), form.get('aicc_data')].join(' ').trim());
      res.writeHead(200, { 'content-type': 'text/plain' });
      res.end('error=0\r\nerror_text=Successful\r\n');
    });
    return;
  }
  if (path === '/host.html') {
    res.writeHead(200, { 'content-type': 'text/html' });
    return res.end(hostPage(origin));
  }
  const file = normalize(join(root, path.replace(/^\/package\//, '/')));
  if (!path.startsWith('/package/') || !file.startsWith(root + sep)) { res.writeHead(404); return res.end(); }
  try {
    if (!statSync(file).isFile()) throw new Error('not a file');
    res.writeHead(200, { 'content-type': types[extname(file).toLowerCase()] || 'application/octet-stream' });
    res.end(readFileSync(file));
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

const result = { calls: [], content: '', outside: [], errors: [] };
const profile = mkdtempSync(join(tmpdir(), 'movelle-chromium-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: args.chromium, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const tab = context.pages()[0] || await context.newPage();
  tab.on('pageerror', (error) => result.errors.push(String(error)));
  // Nothing may come from anywhere but this server.
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(origin) || url.startsWith('data:') || url.startsWith('blob:') || url === 'about:blank') return route.continue();
    result.outside.push(url);
    return route.abort();
  });
  await tab.goto(`${origin}/host.html`);
  // Start() initialises the session and loads the player into the content frame.
  await tab.waitForFunction(() => {
    const sco = document.getElementById('sco').contentWindow;
    return sco && sco.frames['content'] && String(sco.frames['content'].location.href).endsWith('/player.html');
  }, null, { timeout: 60000 });
  await tab.waitForTimeout(1500);
  result.content = await tab.evaluate(() => String(document.getElementById('sco').contentWindow.frames['content'].location.href));
  // The learner leaves: the package's page unloads.
  await tab.evaluate(() => document.getElementById('sco').remove());
  await tab.waitForTimeout(300);
  result.calls = aicc ? hacpPosts : await tab.evaluate(() => window.calls);
} catch (error) {
  result.errors.push(String(error));
} finally {
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.stdout.write(JSON.stringify(result, null, 1) + '\n');
