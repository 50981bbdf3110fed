// ssim.js in Node on the pair that bench/ssim.cpp times (the lesson attempt of
// tests/ssim/ssim_pairs), with the options the SSIM test checks it under: the published
// algorithm, an 11x11 window, K1 0.01, K2 0.03, 8 bits, no resizing. Each channel goes in
// as a grey picture, made before the clock starts. Its fastest variant ('weber') on the
// same full-size pictures is timed too, for scale.
//   node bench/ssim_bench.mjs DIR [OUT.json]   (scripts/bench.sh runs it after the generator)
// OUT.json, when given, gets the medians: {"original": {"one": ms, "three": ms}, "weber": ...}.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';

const repo = fileURLToPath(new URL('..', import.meta.url));
const require = createRequire(join(repo, 'tests/web/package.json'));
const { ssim } = require('ssim.js');

const kPair = 'no-ambient';
const kRounds = 5;  // timed calls of each kind, after one untimed
const kOriginal = {
  ssim: 'original', windowSize: 11, k1: 0.01, k2: 0.03, bitDepth: 8, downsample: false,
  rgb2grayVersion: 'integer',
};
const kWeber = { ...kOriginal, ssim: 'weber' };

const [folder, out] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node bench/ssim_bench.mjs DIR [OUT.json] (DIR: where tests/ssim/ssim_pairs wrote)');
  process.exit(2);
}
const { width, height } = JSON.parse(readFileSync(join(folder, 'pairs.json'), 'utf8'));
const a = readFileSync(join(folder, `${kPair}-a.rgba`));
const b = readFileSync(join(folder, `${kPair}-b.rgba`));
if (a.length !== width * height * 4 || b.length !== width * height * 4) {
  console.error(`ssim_bench: ${kPair}'s files are not ${width}x${height} RGBA`);
  process.exit(1);
}

function greyOf(rgba, channel) {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    data[i * 4] = data[i * 4 + 1] = data[i * 4 + 2] = rgba[i * 4 + channel];
    data[i * 4 + 3] = 255;
  }
  return { data, width, height };
}
const greys = [0, 1, 2].map((channel) => [greyOf(a, channel), greyOf(b, channel)]);

function median(values) {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds per call of work(): the median of kRounds, with the range.
function timed(work) {
  work();
  const times = [];
  for (let round = 0; round < kRounds; ++round) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
  }
  return { median: median(times), min: Math.min(...times), max: Math.max(...times) };
}

console.log(`ssim.js in Node ${process.version}, pair ${kPair}, ${width}x${height}, ` +
  `${kRounds} timed calls each: ms median (min-max)`);
const medians = {};
for (const [label, options] of [['original', kOriginal], ['weber', kWeber]]) {
  const one = timed(() => ssim(...greys[0], options).mssim);
  const three = timed(() => greys.map(([x, y]) => ssim(x, y, options).mssim));
  const show = (t) => `${t.median.toFixed(1)} (${t.min.toFixed(1)}-${t.max.toFixed(1)})`;
  console.log(`ssim.js ${label.padEnd(8)} one channel ${show(one)}   three channels ${show(three)}`);
  medians[label] = { one: one.median, three: three.median };
}
if (out) writeFileSync(out, JSON.stringify(medians));
