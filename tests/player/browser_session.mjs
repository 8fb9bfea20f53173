// Sorts the browser console lines of a page that runs Ruffle into the movie's trace output,
// Ruffle's errors and warnings, and the page's own errors and warnings.

// Ruffle logs "%cLEVEL%c file:line%c message" with CSS arguments; trace() output comes from
// its log adapter. Other page warnings and errors count too, except the browser's own GPU notes.
export function classify(type, format, text, result, url = '') {
  const ruffle = typeof format === 'string' && format.match(/^%c(\w+)%c (\S+)%c ([\s\S]*)$/);
  if (ruffle) {
    const [, level, location, message] = ruffle;
    if (location.startsWith('web/src/log_adapter.rs')) result.trace.push(message);
    else if (level === 'ERROR') result.errors.push(`${location}: ${message}`);
    else if (level === 'WARN') result.warnings.push(`${location}: ${message}`);
    return;
  }
  if (/GL Driver Message|GPU stall/.test(text)) return;
  // The browser asks every server for a page icon; the outputs have none.
  if (/^Failed to load resource/.test(text) && /\/favicon\.ico$/.test(url || '')) return;
  if (url && /^Failed to load resource/.test(text)) text = `${text}: ${url}`;
  if (type === 'error') result.errors.push(text);
  else if (type === 'warning') result.warnings.push(text);
}

// Listens to a page's console and errors; returns the pending classifications (added to
// `pending` when given), which the caller awaits before reading `result`.
export function collectConsole(page, result, verbose, pending = []) {
  page.on('console', (message) => {
    if (verbose) (result.console ||= []).push(`${message.type()}: ${message.text()}`);
    // Only Ruffle's own lines need their format argument; reading other arguments (page
    // objects) can take long.
    const first = message.text().startsWith('%c') ? message.args()[0] : null;
    pending.push((first ? first.jsonValue() : Promise.resolve(null)).catch(() => null)
      .then((format) => classify(message.type(), format, message.text(), result, message.location()?.url)));
  });
  page.on('pageerror', (error) => result.errors.push(String(error)));
  return pending;
}

// With a software renderer Ruffle offers a hint about hardware acceleration on the first
// mouse-over; it would cover the stage. Removes it from every Ruffle player of the page.
export async function removeAccelerationHint(page) {
  await page.evaluate(() => {
    for (const player of document.querySelectorAll('ruffle-player, ruffle-object, ruffle-embed, #stage > *'))
      player?.shadowRoot?.getElementById('hardware-acceleration-modal')?.remove();
  }).catch(() => {});
}

// Headless Chromium with a fresh profile folder (playwright passes it as --user-data-dir), no
// background networking, and sound allowed to start without a click.
export function launchBrowser(chromium, profile, executablePath, viewport) {
  return chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// Runs one step of a walk on `state.tab`: { click: {x, y} }, { wait: ms }, { until: trace line },
// { key: name } or { snap: file }. `state` holds the tab, the pending console work, the result
// (trace, errors), the trace cursor and `screenshot(path)`.
export async function runStep(state, step) {
  const { tab, result } = state;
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
    // Waits (up to 60 s: a busy machine can take that long to start Ruffle) for a trace line
    // equal to the text, after the line the last one found.
    const deadline = Date.now() + 60000;
    let found = -1;
    while (found < 0 && Date.now() < deadline) {
      await Promise.all(state.pending);
      found = result.trace.findIndex((line, i) => i >= state.traceCursor && line === step.until);
      if (found < 0) await tab.waitForTimeout(50);
    }
    if (found < 0) result.errors.push(`timed out waiting for the trace "${step.until}"`);
    else state.traceCursor = found + 1;
  } else if (step.key) {
    await tab.keyboard.press(step.key);
    await tab.waitForTimeout(300);
  } else if (step.snap) {
    await state.screenshot(step.snap);
    (result.snapshots ||= []).push(step.snap);
  }
}
