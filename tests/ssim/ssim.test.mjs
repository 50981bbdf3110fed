// The gallery's SSIM against ssim.js, an independent implementation, on the picture pairs
// that tests/ssim/ssim_pairs writes: every channel of every pair must agree.
//   node --test tests/ssim/        (scripts/test-web.sh runs it, after npm ci in tests/web)
// The generator is build/tests/ssim_pairs, or the path in VELARO_SSIM_PAIRS.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const require = createRequire(join(repo, 'tests/web/package.json'));
const { ssim } = require('ssim.js');

// Both sides compute in floating point from the same bytes: ssim.js in double with a 2-D
// window, ours in float with two 1-D passes. Measured on these pairs: at most 5e-6 apart
// (9e-6 at 512x512); a window of sigma 1.0 instead of 1.5 misses by 5e-2.
const kTolerance = 1e-4;

// Wang et al.'s algorithm as published: the 11x11 Gaussian of sigma 1.5 (ssim.js's fixed
// sigma), K1 0.01, K2 0.03, 8 bits, valid windows, and no resizing of the pictures first.
const kWangOptions = {
  ssim: 'original',
  windowSize: 11,
  k1: 0.01,
  k2: 0.03,
  bitDepth: 8,
  downsample: false,
  // r = g = b in the grey pictures below: the integer weights (77 + 150 + 29 = 256) give
  // back exactly that value.
  rgb2grayVersion: 'integer',
};

// One channel of an RGBA picture as a grey RGBA picture, the way ssim.js takes images.
function greyOf(rgba, width, height, channel) {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const value = rgba[i * 4 + channel];
    data[i * 4] = value;
    data[i * 4 + 1] = value;
    data[i * 4 + 2] = value;
    data[i * 4 + 3] = 255;
  }
  return { data, width, height };
}

const generator = process.env.VELARO_SSIM_PAIRS ?? join(repo, 'build/tests/ssim_pairs');
let folder;
let table;

before(() => {
  assert.ok(existsSync(generator),
    `${generator} is missing: build it with cmake --build build --target ssim_pairs`);
  folder = mkdtempSync(join(tmpdir(), 'velaro-ssim-'));
  execFileSync(generator, [folder], { stdio: ['ignore', 'inherit', 'inherit'] });
  table = JSON.parse(readFileSync(join(folder, 'pairs.json'), 'utf8'));
});

after(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test('every pair and channel matches ssim.js within the tolerance', () => {
  const { width, height } = table;
  const names = table.pairs.map((pair) => pair.name);
  assert.deepEqual(names, ['identical', 'shift', 'colour', 'noise', 'darker', 'no-ambient',
    'negated-light']);
  const misses = [];
  for (const pair of table.pairs) {
    const a = readFileSync(join(folder, pair.a));
    const b = readFileSync(join(folder, pair.b));
    assert.equal(a.length, width * height * 4, `${pair.a} is not ${width}x${height} RGBA`);
    assert.equal(b.length, width * height * 4, `${pair.b} is not ${width}x${height} RGBA`);
    for (let channel = 0; channel < 3; ++channel) {
      const theirs = ssim(greyOf(a, width, height, channel), greyOf(b, width, height, channel),
        kWangOptions).mssim;
      const ours = pair.ssim[channel];
      if (!(Math.abs(theirs - ours) <= kTolerance)) {
        misses.push(`${pair.name} channel ${channel}: ours ${ours}, ssim.js ${theirs}`);
      }
    }
  }
  assert.deepEqual(misses, []);
});

test('the pairs span alike to clearly unlike, so that agreement means something', () => {
  const mean = (pair) => pair.ssim.reduce((sum, value) => sum + value, 0) / 3;
  const byName = Object.fromEntries(table.pairs.map((pair) => [pair.name, pair]));
  assert.equal(mean(byName.identical), 1);
  assert.ok(mean(byName.darker) > 0.999, `darker: ${mean(byName.darker)}`);
  // The recolour keeps the red channel and changes green and blue.
  assert.equal(byName.colour.ssim[0], 1);
  assert.ok(Math.max(byName.colour.ssim[1], byName.colour.ssim[2]) < 0.95);
  for (const name of ['shift', 'noise', 'no-ambient', 'negated-light']) {
    assert.ok(mean(byName[name]) < 0.97, `${name}: ${mean(byName[name])}`);
  }
});
