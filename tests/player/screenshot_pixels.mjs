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
