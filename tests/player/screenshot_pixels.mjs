// Reads pixels of the browser's PNG screenshots: colours of single points and how much ink
// (text, lines) an area holds.
import { inflateSync } from 'node:zlib';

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
export function probePng(png, points) {
  const { width, height, bpp, stride, pixels } = decodePng(png);
  return points.map(({ x, y }) => {
    if (x >= width || y >= height) return { x, y, rgba: null };
    const o = y * stride + x * bpp;
    return { x, y, rgba: [pixels[o], pixels[o + 1], pixels[o + 2], bpp === 4 ? pixels[o + 3] : 255] };
  });
}

// For each region: how many pixels differ clearly from its most common colour (text, lines).
export function regionInk(png, regions) {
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

// Plays one movie in a new tab of the browser and returns its report.
async function playMovie(context, options, movie) {
  const swfBytes = readFileSync(movie.swf);
  const header = readHeader(swfBytes);
  const width = options.width || header.width || 550;
  const height = options.height || header.height || 400;
  // --frames last: the movie's own frame count, played at its frame rate.
  const frames = options.frames === 'last' ? header.frames : options.frames;
  const waitMs = options.time !== undefined ? options.time
    : frames !== undefined ? Math.ceil(1000 * frames / (header.rate || 12)) + 250 : 1000;

  const result = { swf: movie.swf, width, height, frameRate: header.rate, waitedMs: waitMs, loaded: false,
    trace: [], warnings: [], errors: [], screenshot: null, probes: [] };
  const server = await serve(swfBytes, width, height, options.dir);
  let tab;
  try {
    tab = await context.newPage();
    await tab.setViewportSize({ width, height });
    const pending = collectConsole(tab, result, options.verbose);
    await tab.goto(`http://127.0.0.1:${server.address().port}/`);
    await tab.waitForFunction(() => window.__movelleLoaded || window.__movelleLoadError, null, { timeout: 30000 });
    result.loaded = await tab.evaluate(() => !!window.__movelleLoaded);
    const loadError = await tab.evaluate(() => window.__movelleLoadError || null);
    if (loadError) result.errors.push(loadError);
    await removeAccelerationHint(tab);
    await tab.waitForTimeout(waitMs);
    const state = { tab, pending, result, traceCursor: 0,
      screenshot: async (file) => writeFileSync(file, await tab.screenshot({ clip: { x: 0, y: 0, width, height } })) };
    for (const step of options.steps) await runStep(state, step);
    await Promise.all(pending);
    const png = await tab.screenshot({ clip: { x: 0, y: 0, width, height } });
    if (movie.screenshot) {
      writeFileSync(movie.screenshot, png);
      result.screenshot = movie.screenshot;
    }
    result.probes = probePng(png, options.probes);
    if (options.regions.length) result.regions = regionInk(png, options.regions);
  } catch (error) {
    // Alone, the movie's failure is the run's; in a batch the other movies still play.
    if (options.movies.length === 1) throw error;
    result.errors.push(String(error && error.message || error));
  } finally {
    if (tab) await tab.close();
    server.close();
  }
  return result;
}

// One movie prints its report; several (one browser for all, which saves its start-up) an array.
