// Reads the PNG pictures the page's check compares: belemchek-sim's shots (indexed colour, 4 or 8
// bits) and the browser's screenshots (8-bit RGB or RGBA), not interlaced. Pixels come out as
// 0xRRGGBB numbers, rows top to bottom.
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

export function readPng(bytes) {
  if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG picture');
  let width = 0, height = 0, depth = 0, type = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const name = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error('an interlaced PNG picture');
    } else if (name === 'PLTE') {
      palette = body;
    } else if (name === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 2: 3, 3: 1, 6: 4 }[type];
  if (channels === undefined || (type === 3 ? depth !== 4 && depth !== 8 : depth !== 8)) {
    throw new Error(`a PNG picture of colour type ${type} at ${depth} bits`);
  }
  const raw = inflateSync(Buffer.concat(data));
  const rowBytes = Math.ceil((width * channels * depth) / 8);
  const step = Math.max(1, (channels * depth) / 8);  // the byte to the left, for the filters
  const rows = [];
  let previous = Buffer.alloc(rowBytes);
  for (let y = 0; y < height; ++y) {
    const start = y * (rowBytes + 1);
    const filter = raw[start];
    const row = Buffer.from(raw.subarray(start + 1, start + 1 + rowBytes));
    for (let i = 0; i < rowBytes; ++i) {
      const left = i >= step ? row[i - step] : 0;
      const up = previous[i];
      const upLeft = i >= step ? previous[i - step] : 0;
      const add = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (add === undefined) throw new Error(`PNG filter ${filter}`);
      row[i] = (row[i] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) {
    const row = rows[y];
    for (let x = 0; x < width; ++x) {
      let r, g, b;
      if (type === 3) {
        const index = depth === 8 ? row[x] : (row[x >> 1] >> (x % 2 === 0 ? 4 : 0)) & 0x0f;
        [r, g, b] = [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]];
      } else {
        [r, g, b] = [row[x * channels], row[x * channels + 1], row[x * channels + 2]];
      }
      pixels[y * width + x] = (r << 16) | (g << 8) | b;
    }
  }
  return { width, height, pixels };
}
