#!/usr/bin/env node
// Opens an LMS package as an LMS would: a host page offers the LMS interface object of a real
// SCORM run-time (scorm-again: "API" for SCORM 1.2, "API_1484_11" for SCORM 2004) and frames the
// package's index.html (for AICC, with the session and this server's HACP address in its query,
// and no interface object); after the content has loaded, the frame is taken away, as when the
// learner leaves.
// Prints JSON: {"calls": ["LMSInitialize", "LMSSetValue cmi.core.lesson_status incomplete", ...],
//   "refused": ["LMSSetValue cmi.core.lesson_status completed: 101", ...]  (calls answered with an error),
//   "cmi": {the run-time's data model after the session}, "content": "<url the content frame shows>",
//   "served": [the package's files fetched, in order], "outside": [requests not to this server], "errors": [...]}.
//   node lms_launch_check.mjs --package FOLDER --api API|API_1484_11|AICC [--leave loaded|early]
//        [--play-until FILE] [--refuse NAME] [--chromium PATH]
// --play-until FILE: before leaving, wait (up to 60 s) until the player has fetched FILE of the
//   package, e.g. its last slide.
// --leave early: the learner leaves as soon as the session has started, before the player has played.
// --refuse NAME: the LMS refuses that call (Initialize, LMSInitialize) or the setting of that
//   element (cmi.core.lesson_status): it answers "false" and error 101, and stores nothing.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, extname, dirname, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', 'player', 'package.json'));
const { chromium } = require('playwright-core');
const runtimeFolder = join(here, '..', 'player', 'node_modules', 'scorm-again');

const args = { chromium: '/usr/bin/chromium', leave: 'loaded', refuse: '' };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!args.package || !['API', 'API_1484_11', 'AICC'].includes(args.api) || !['loaded', 'early'].includes(args.leave)) {
  process.stderr.write('usage: node lms_launch_check.mjs --package FOLDER --api API|API_1484_11|AICC [--leave loaded|early] [--play-until FILE] [--refuse NAME]\n');
  process.exit(2);
}
// AICC: no interface object; the package is launched with AICC_SID and AICC_URL (this server's
// /hacp), and the HACP posts it sends there are the calls: "command session_id aicc_data".
const aicc = args.api === 'AICC';
const hacpPosts = [];
const served = []; // the package's files the browser fetched, in order
const root = resolve(args.package);

// The run-time's object, each call recorded as "Name argument value"; a call the run-time answers
// with an error is also listed in `refused` with the error code.
const hostPage = (origin) => `<!doctype html><html><head><meta charset="utf-8">
<script src="/runtime/dist/${args.api === 'API' ? 'scorm12' : 'scorm2004'}.js"></script><script>
window.calls = [];
window.refused = [];
const v12 = ${args.api === 'API'};
const refuse = ${JSON.stringify(args.refuse)};
function host() {
  const api = v12 ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  const names = v12 ? ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']
                    : ['Initialize', 'GetValue', 'SetValue', 'Commit', 'Terminate'];
  const lastError = v12 ? 'LMSGetLastError' : 'GetLastError';
  const realLastError = api[lastError].bind(api);
  let refusedNow = false;
  api[lastError] = () => (refusedNow ? '101' : realLastError());
  for (const name of names) {
    const real = api[name].bind(api);
    api[name] = function (a, b) {
      const call = [name, a === undefined ? '' : String(a), b === undefined ? '' : String(b)].join(' ').trim();
      window.calls.push(call);
      refusedNow = refuse !== '' && (refuse === name || (/SetValue$/.test(name) && refuse === a));
      const answer = refusedNow ? 'false' : real(a, b);
      const error = String(api[lastError]());
      if (error !== '0') window.refused.push(call + ': ' + error);
      return answer;
    };
  }
  return api;
}
if (${!aicc}) window.${aicc ? 'API' : args.api} = window.lmsRuntime = host();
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
  const [base, prefix] = path.startsWith('/runtime/') ? [runtimeFolder, /^\/runtime\//] : [root, /^\/package\//];
  const file = normalize(join(base, path.replace(prefix, '/')));
  if (!prefix.test(path) || !file.startsWith(base + sep)) { res.writeHead(404); return res.end(); }
  try {
    if (!statSync(file).isFile()) throw new Error('not a file');
    if (base === root) served.push(path.replace(/^\/package\//, ''));
    res.writeHead(200, { 'content-type': types[extname(file).toLowerCase()] || 'application/octet-stream' });
    res.end(readFileSync(file));
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const waitFor = async (ready) => {
  for (let i = 0; i < 600 && !ready(); i++) await new Promise((ok) => setTimeout(ok, 100));
};
const origin = `http://127.0.0.1:${server.address().port}`;

const result = { calls: [], refused: [], cmi: null, content: '', served, outside: [], errors: [] };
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
  if (args.leave === 'early') {
    // The session has started when the LMS has been called (or, for AICC, posted to).
    if (aicc) await waitFor(() => hacpPosts.length > 0);
    else await tab.waitForFunction(() => window.calls.length > 0, null, { timeout: 60000 });
  } else {
    // Start() initialises the session and loads the player into the content frame.
    await tab.waitForFunction(() => {
      const sco = document.getElementById('sco').contentWindow;
      return sco && sco.frames['content'] && String(sco.frames['content'].location.href).endsWith('/player.html');
    }, null, { timeout: 60000 });
    await tab.waitForTimeout(1500);
    // The learner watches until the player has fetched the given file (the last slide).
    if (args['play-until']) await waitFor(() => served.includes(args['play-until']));
  }
  result.content = await tab.evaluate(() => {
    const sco = document.getElementById('sco').contentWindow;
    return String(sco && sco.frames['content'] ? sco.frames['content'].location.href : '');
  });
  // The learner leaves: the package's page unloads.
  await tab.evaluate(() => document.getElementById('sco').remove());
  await tab.waitForTimeout(300);
  if (aicc) {
    result.calls = hacpPosts;
  } else {
    Object.assign(result, await tab.evaluate(() => ({
      calls: window.calls, refused: window.refused, cmi: JSON.parse(JSON.stringify(window.lmsRuntime.cmi)),
    })));
  }
} catch (error) {
  result.errors.push(String(error));
} finally {
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.stdout.write(JSON.stringify(result, null, 1) + '\n');
