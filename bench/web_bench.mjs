// The gallery's web page: what it transfers, how long to its first frame, and its frames
// per second, in Debian's headless Chromium (WebGL through SwiftShader).
//   node bench/web_bench.mjs            after scripts/web.sh --build-only and
//                                       scripts/test-web.sh (which installs Playwright)
// Prints a Markdown table.
import { readFile, readdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = fileURLToPath(new URL('..', import.meta.url));
const site = join(repo, 'build-web/site');
const require = createRequire(join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serveSite } = await import(join(repo, 'tests/web/serve.mjs'));

const kLoads = 7;       // page loads for the time to the first frame
const kFpsSeconds = 10; // how long the frames are counted

async function filesOf(folder) {
  const entries = await readdir(folder, { withFileTypes: true });
  const files = [];
  for (const entry of entries) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...await filesOf(path));
    else files.push(path);
  }
  return files.sort();
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Every file of the site is fetched before the first frame: the page, its scripts, the
// WebAssembly and the shader files.
console.log('| file | bytes | gzip -9 bytes |\n|---|---|---|');
let raw = 0;
let gzip = 0;
for (const file of await filesOf(site)) {
  const bytes = await readFile(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzip += packed;
  console.log(`| ${relative(site, file)} | ${bytes.length} | ${packed} |`);
}
console.log(`| all | ${raw} | ${gzip} (${(gzip / 1024).toFixed(1)} KiB) |\n`);

const server = await serveSite(site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 });

// From the start of navigation to the end of the animation frame that drew the first frame.
const firstFrame = [];
for (let i = 0; i < kLoads; ++i) {
  await page.goto(`${server.url}?scene=mobile&view=filled`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.velaroFrames && window.velaroFrames() >= 1, null, { polling: 'raf' });
  firstFrame.push(await page.evaluate(() => performance.now()));
}

await page.goto(`${server.url}?scene=mobile&view=filled`);
await page.waitForFunction(() => window.velaroFrames && window.velaroFrames() >= 5);
const size = await page.evaluate(() => document.getElementById('canvas').width);
const [frames0, time0] = await page.evaluate(() => [window.velaroFrames(), performance.now()]);
await page.waitForTimeout(kFpsSeconds * 1000);
const [frames1, time1] = await page.evaluate(() => [window.velaroFrames(), performance.now()]);
const fps = ((frames1 - frames0) * 1000) / (time1 - time0);

console.log('| measure | value |\n|---|---|');
console.log(`| navigation to first frame, median of ${kLoads} loads | ${median(firstFrame).toFixed(0)} ms (${firstFrame.map((t) => t.toFixed(0)).join(', ')}) |`);
console.log(`| frames/s, mobile filled, ${size}x${size} canvas, over ${kFpsSeconds} s | ${fps.toFixed(1)} |`);

await browser.close();
await server.close();
