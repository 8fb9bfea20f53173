#!/usr/bin/env node
// Walks through served pages in headless Chromium as a user would: opens a URL, then clicks,
// follows links (into the pop-up windows they open), presses keys, waits for the movies' trace
// lines and takes screenshots, and reports what happened as JSON on stdout. Unlike play_swf.mjs
// it serves nothing: the pages come from a running server (movelle serve). See README.md.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { collectConsole, launchBrowser, removeAccelerationHint, runStep } from './browser_session.mjs';
import { regionInk } from './screenshot_pixels.mjs';

function usage(message) {
  process.stderr.write(`page_walk: ${message}\n` +
    'usage: node page_walk.mjs --url URL [--viewport W,H] [--popup W,H] [--chromium PATH] [--verbose]\n' +
    '                          [--follow TEXT] [--click X,Y] [--key KEY] [--wait MS] [--until TRACE] [--snap OUT.png]\n' +
    '                          [--region X,Y,W,H]...\n');
  process.exit(2);
}

function size(name, text) {
  const [width, height] = text.split(',').map(Number);
  if (!(Number.isInteger(width) && width > 0 && Number.isInteger(height) && height > 0)) usage(`${name} takes W,H in pixels`);
  return { width, height };
}

function parseArgs(argv) {
  const options = { steps: [], chromium: '/usr/bin/chromium', viewport: { width: 1000, height: 700 },
    popup: { width: 970, height: 610 } };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = () => { if (i + 1 >= argv.length) usage(`${name} needs a value`); return argv[++i]; };
    switch (name) {
      case '--url': options.url = value(); break;
      case '--viewport': options.viewport = size(name, value()); break;
      case '--popup': options.popup = size(name, value()); break;
      case '--chromium': options.chromium = value(); break;
      case '--verbose': options.verbose = true; break;
      case '--follow': options.steps.push({ follow: value() }); break;
      case '--key': options.steps.push({ key: value() }); break;
      case '--until': options.steps.push({ until: value() }); break;
      case '--snap': options.steps.push({ snap: resolve(value()) }); break;
      case '--wait': {
        const ms = Number(value());
        if (!(ms >= 0)) usage('--wait takes milliseconds');
        options.steps.push({ wait: ms });
        break;
      }
      case '--region': {
        const [x, y, w, h] = value().split(',').map(Number);
        if (![x, y, w, h].every((n) => Number.isInteger(n) && n >= 0)) usage('--region takes X,Y,W,H in whole pixels');
        options.steps.push({ region: { x, y, w, h } });
        break;
      }
      case '--click': {
        const [x, y] = value().split(',').map(Number);
        if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0) usage('--click takes X,Y in whole pixels');
        options.steps.push({ click: { x, y } });
        break;
      }
      default: usage(`unknown option ${name}`);
    }
  }
  if (!options.url) usage('--url is required');
  return options;
}

// The pages set Ruffle's configuration themselves; this keeps their settings and adds the log
// level at which the movies' trace() lines reach the console.
function traceLogging() {
  let config;
  const holder = window.RufflePlayer || {};
  Object.defineProperty(holder, 'config', {
    configurable: true, enumerable: true,
    get: () => config,
    set: (value) => { config = { ...value, logLevel: 'info' }; },
  });
  window.RufflePlayer = holder;
}

// Sends the page's console to the result and notes every request that failed or was refused.
function watch(page, result, verbose, pending) {
  page.on('response', (response) => {
    if (response.status() >= 400) result.failedRequests.push(`${response.status()} ${response.url()}`);
  });
  page.on('requestfailed', (request) => result.failedRequests.push(`${request.failure()?.errorText} ${request.url()}`));
  return collectConsole(page, result, verbose, pending);
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const result = { url: options.url, pages: [], trace: [], warnings: [], errors: [], failedRequests: [] };
  const profile = mkdtempSync(join(tmpdir(), 'movelle-chromium-'));
  let context;
  try {
    context = await launchBrowser(chromium, profile, options.chromium, options.viewport);
    await context.addInitScript(traceLogging);
    const first = context.pages()[0] || await context.newPage();
    const state = { tab: first, pending: watch(first, result, options.verbose, []), result, traceCursor: 0,
      screenshot: async (file) => writeFileSync(file, await state.tab.screenshot()) };
    await first.goto(options.url);
    result.pages.push(first.url());
    for (const step of options.steps) {
      if (step.region) {
        // How much ink the area holds now (text, lines): one entry of `regions` per step.
        const [measured] = regionInk(await state.tab.screenshot(), [step.region]);
        (result.regions ||= []).push(measured);
        continue;
      }
      if (step.follow === undefined) {
        await removeAccelerationHint(state.tab);
        await runStep(state, step);
        continue;
      }
      // A link that opens a window (window.open) moves the walk into that window.
      const popup = state.tab.waitForEvent('popup', { timeout: 15000 }).catch(() => null);
      await state.tab.getByText(step.follow, { exact: true }).first().click();
      const opened = await popup;
      if (opened) {
        await opened.setViewportSize(options.popup);
        watch(opened, result, options.verbose, state.pending);
        state.tab = opened;
      }
      await state.tab.waitForLoadState('load');
      result.pages.push(state.tab.url());
    }
    await Promise.all(state.pending);
  } finally {
    if (context) await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  process.stdout.write(JSON.stringify(result, null, 2) + '\n');
}

main().catch((error) => {
  process.stdout.write(JSON.stringify({ errors: [String(error && error.message || error)] }) + '\n');
  process.exit(1);
});
