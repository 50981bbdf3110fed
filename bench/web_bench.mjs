// The gallery's web page: what it transfers, how long to its first frame, its frames per
// second, the lesson check's metric against ssim.js in the same page, and one lesson's
// whole check, in Debian's headless Chromium (WebGL through SwiftShader).
//   node bench/web_bench.mjs            after scripts/web.sh --build-only and
//                                       scripts/test-web.sh (which installs Playwright)
//   node bench/web_bench.mjs --lessons  instead: every lesson's solution and mistakes
//                                       checked in the page, with their scores
// Prints Markdown tables.
import { readFile, readdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = fileURLToPath(new URL('..', import.meta.url));
const site = process.env.VELARO_SITE || join(repo, 'build-web/site');
const require = createRequire(join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serveSite } = await import(join(repo, 'tests/web/serve.mjs'));

const kLoads = 7;       // page loads for the time to the first frame
const kFpsSeconds = 10; // how long the frames are counted
const kCpuSeconds = 5;  // how long a paused and a running page's processor time is taken
const kMetricRounds = 7; // timed comparisons of the 512x512 pair, each way
const kCheckRounds = 5;  // timed whole checks of one lesson
const kBenchLesson = '04-diffuse';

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

// The scenes' page fetches every file of the site before its first frame (the page, its
// scripts, the WebAssembly, the shader files and the lessons' index), but no lesson's own
// files: those come only with ?lesson=, and are summed per lesson instead.
console.log('| file | bytes | gzip -9 bytes |\n|---|---|---|');
let raw = 0;
let gzip = 0;
const packedBytes = {}; // by the file's path in the site
const lessonBytes = {}; // by lesson: [bytes, gzip -9 bytes]
for (const file of await filesOf(site)) {
  const bytes = await readFile(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  const lesson = /^lessons\/([^/]+)\//.exec(relative(site, file));
  if (lesson) {
    const [b, g] = lessonBytes[lesson[1]] || [0, 0];
    lessonBytes[lesson[1]] = [b + bytes.length, g + packed];
    continue;
  }
  packedBytes[relative(site, file)] = packed;
  raw += bytes.length;
  gzip += packed;
  console.log(`| ${relative(site, file)} | ${bytes.length} | ${packed} |`);
}
console.log(`| all | ${raw} | ${gzip} (${(gzip / 1024).toFixed(1)} KiB) |\n`);
console.log('| a lesson\'s own files | bytes | gzip -9 bytes |\n|---|---|---|');
for (const [lesson, [b, g]] of Object.entries(lessonBytes)) console.log(`| ${lesson} | ${b} | ${g} |`);
console.log('');

const server = await serveSite(site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 });

// A lesson's two shader files in a folder of it (solution/ or mistakes/KIND/).
async function shaderPair(folder) {
  const names = (await readdir(folder)).filter((name) => /\.(vert|frag)$/.test(name));
  const pick = (extension) => readFile(join(folder, names.find((name) => name.endsWith(extension))), 'utf8');
  return { vertex: await pick('.vert'), fragment: await pick('.frag') };
}

async function openLesson(name) {
  await page.goto(`${server.url}?lesson=${name}`);
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
}

// The pair into the editors, built, then every view checked as the Check button does.
async function checkPair(pair) {
  await page.locator('#editor-vertex .cm-content').fill(pair.vertex);
  await page.locator('#editor-fragment .cm-content').fill(pair.fragment);
  await page.waitForFunction(() => document.getElementById('build-state').textContent === 'built');
  return page.evaluate(async () => {
    const begun = performance.now();
    await window.velaroLesson.check();
    return { ms: performance.now() - begun, results: window.velaroLesson.results() };
  });
}

if (process.argv.includes('--lessons')) {
  const lessonsDir = process.env.VELARO_LESSONS || join(repo, 'lessons');
  const names = (await readdir(lessonsDir, { withFileTypes: true }))
    .filter((entry) => entry.isDirectory()).map((entry) => entry.name).sort();
  console.log('| lesson | pair | view scores | passes |\n|---|---|---|---|');
  let lowestSolution = 1;
  let highestMistake = 0; // of each mistake's lowest view: the one closest to passing
  for (const name of names) {
    await openLesson(name);
    const pairs = [['solution', join(lessonsDir, name, 'solution')]];
    for (const kind of (await readdir(join(lessonsDir, name, 'mistakes'))).sort()) {
      pairs.push([`mistakes/${kind}`, join(lessonsDir, name, 'mistakes', kind)]);
    }
    for (const [label, folder] of pairs) {
      const { results } = await checkPair(await shaderPair(folder));
      const scores = results.map((result) => (result ? result.score : 0));
      const passed = results.filter((result) => result && result.passed).length;
      if (label === 'solution') lowestSolution = Math.min(lowestSolution, ...scores);
      else highestMistake = Math.max(highestMistake, Math.min(...scores));
      console.log(`| ${name} | ${label} | ${scores.map((score) => score.toFixed(4)).join(' ')} | ${passed} of ${results.length} |`);
    }
  }
  console.log(`\nlowest view score of a solution: ${lowestSolution.toFixed(4)}; highest lowest-view score of a mistake: ${highestMistake.toFixed(4)}`);
  await browser.close();
  await server.close();
  process.exit(0);
}

const kViewport = { viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 };
const kScenes = `${server.url}?scene=mobile&view=filled`;

// A first visit, in a browser context of its own (nothing kept, no offline copy): from the
// start of navigation to the end of the animation frame that drew the first frame, and
// to an editor that takes typing. The files fetched until the first frame are what it needs.
const kEditable = '.cm-content[contenteditable="true"]'; // the code editor, loaded after the first frame
const firstFrame = [];
const editable = [];
let firstFrameFiles = [];
for (let i = 0; i < kLoads; ++i) {
  const context = await browser.newContext({ ...kViewport, serviceWorkers: 'block' });
  const fresh = await context.newPage();
  await fresh.goto(kScenes, { waitUntil: 'commit' });
  // Timed in the animation frame that finds the first frame drawn.
  await fresh.waitForFunction(() => {
    if (!window.velaroFrames || window.velaroFrames() < 1) return false;
    window.firstFrameAt ??= performance.now();
    return true;
  }, null, { polling: 'raf' });
  const { at, fetched } = await fresh.evaluate(() => ({
    at: window.firstFrameAt,
    fetched: [new URL(location.href), ...performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.firstFrameAt).map((entry) => new URL(entry.name))]
      .map((url) => url.pathname.slice(1) || 'index.html'),
  }));
  firstFrame.push(at);
  if (i === 0) firstFrameFiles = [...new Set(fetched)].filter((file) => file in packedBytes).sort();
  await fresh.waitForSelector(kEditable, { state: 'attached', polling: 'raf' });
  editable.push(await fresh.evaluate(() => performance.now()));
  await context.close();
}
const firstFrameBytes = firstFrameFiles.reduce((sum, file) => sum + packedBytes[file], 0);

// Visits after the first: the site's files from the offline copy.
const returning = await browser.newContext(kViewport);
const again = await returning.newPage();
await again.goto(kScenes);
await again.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
const firstFrameAgain = [];
for (let i = 0; i < kLoads; ++i) {
  await again.goto(kScenes, { waitUntil: 'commit' });
  await again.waitForFunction(() => window.velaroFrames && window.velaroFrames() >= 1, null, { polling: 'raf' });
  firstFrameAgain.push(await again.evaluate(() => performance.now()));
}
await returning.close();

await page.goto(kScenes);
await page.waitForFunction(() => window.velaroFrames && window.velaroFrames() >= 5);
const size = await page.evaluate(() => document.getElementById('canvas').width);
const [frames0, time0] = await page.evaluate(() => [window.velaroFrames(), performance.now()]);
await page.waitForTimeout(kFpsSeconds * 1000);
const [frames1, time1] = await page.evaluate(() => [window.velaroFrames(), performance.now()]);
const fps = ((frames1 - frames0) * 1000) / (time1 - time0);

// Processor time in clock ticks of the browser's processes, all of them (every process
// under this one): the page's main thread is only part of what a frame costs (SwiftShader
// draws in the GPU process).
async function browserTicks() {
  const ticks = async (pid) => {
    try {
      const fields = (await readFile(`/proc/${pid}/stat`, 'utf8')).replace(/^.*\) /, '').split(' ');
      return Number(fields[11]) + Number(fields[12]); // utime and stime
    } catch {
      return 0; // gone meanwhile
    }
  };
  const children = async (pid) => {
    try {
      const listed = await readFile(`/proc/${pid}/task/${pid}/children`, 'utf8');
      return listed.split(' ').filter(Boolean).map(Number);
    } catch {
      return [];
    }
  };
  let total = 0;
  const pending = await children(process.pid); // the browser and its helpers are ours
  while (pending.length) {
    const pid = pending.pop();
    total += await ticks(pid);
    pending.push(...await children(pid));
  }
  return total;
}
const kTicksPerSecond = 100; // USER_HZ on Linux

// A paused, untouched page against a running one over kCpuSeconds: the page's main thread
// (Chrome's TaskDuration) and every process of the browser.
async function cpuOf(query) {
  await page.goto(`${server.url}?${query}`);
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
  await page.waitForTimeout(1000); // past start-up
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const [task0, ticks0, drawn0] = [await taskSeconds(), await browserTicks(), await page.evaluate(() => window.velaroFrames())];
  await page.waitForTimeout(kCpuSeconds * 1000);
  const [task1, ticks1, drawn1] = [await taskSeconds(), await browserTicks(), await page.evaluate(() => window.velaroFrames())];
  await cdp.detach();
  return {
    mainThread: (100 * (task1 - task0)) / kCpuSeconds,
    browser: (100 * (ticks1 - ticks0)) / kTicksPerSecond / kCpuSeconds,
    frames: (drawn1 - drawn0) / kCpuSeconds,
  };
}
const cpuPaused = await cpuOf('scene=mobile&view=filled&time=1500&paused=1');
const cpuRunning = await cpuOf('scene=mobile&view=filled');

// The longest seek the address allows, in the slowest scene to replay: how long it takes,
// and the longest the page stopped answering meanwhile (a timer's longest pause).
const seekPage = await browser.newPage(kViewport);
await seekPage.addInitScript(() => {
  window.timerFired = [];
  setInterval(() => window.timerFired.push(performance.now()), 10);
});
await seekPage.goto(`${server.url}?scene=sa&view=filled&time=3600000&paused=1`);
await seekPage.waitForSelector('body[data-ready="1"]', { state: 'attached' });
const seek = await seekPage.evaluate(() => {
  const [start] = performance.getEntriesByName('velaro-seek-start');
  const [end] = performance.getEntriesByName('velaro-seek-end');
  const during = [start.startTime, ...window.timerFired.filter((t) => t > start.startTime && t < end.startTime), end.startTime];
  return { ms: end.startTime - start.startTime, longestPause: Math.max(...during.slice(1).map((t, i) => t - during[i])) };
});
await seekPage.close();

// The metric on one 512x512 pair in the page: the gallery's (WebAssembly, three channels and
// the per-pixel map) and ssim.js's (JavaScript, on the grey of the pair, its own way of
// taking colour pictures), each on the same bytes.
await openLesson(kBenchLesson);
await page.addScriptTag({ path: require.resolve('ssim.js/dist/ssim.web.js') });
const metric = await page.evaluate((rounds) => {
  const side = 512;
  const a = new Uint8ClampedArray(side * side * 4);
  const b = new Uint8ClampedArray(side * side * 4);
  let seed = 1;
  const noise = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
  for (let y = 0; y < side; ++y) {
    for (let x = 0; x < side; ++x) {
      const i = (y * side + x) * 4;
      for (let c = 0; c < 3; ++c) {
        const value = 128 + 100 * Math.sin((x + 40 * c) / 23) * Math.cos(y / 31);
        a[i + c] = value;
        b[i + c] = value + (noise() - 0.5) * 40;
      }
      a[i + 3] = 255;
      b[i + 3] = 255;
    }
  }
  const gallery = window.velaroModule;
  const pa = gallery._malloc(a.length);
  const pb = gallery._malloc(b.length);
  gallery.HEAPU8.set(a, pa);
  gallery.HEAPU8.set(b, pb);
  const time = (run) => {
    const times = [];
    let score = 0;
    for (let i = 0; i < rounds; ++i) {
      const begun = performance.now();
      score = run();
      times.push(performance.now() - begun);
    }
    times.sort((x, y) => x - y);
    return { ms: times[Math.floor(times.length / 2)], score };
  };
  const ours = time(() => gallery._velaro_compare(pa, pb, side, side));
  const options = { ssim: 'original', windowSize: 11, k1: 0.01, k2: 0.03, bitDepth: 8, downsample: false };
  const theirs = time(() => window.ssim.ssim({ data: a, width: side, height: side },
    { data: b, width: side, height: side }, options).mssim);
  gallery._free(pa);
  gallery._free(pb);
  return { ours, theirs };
}, kMetricRounds);

// One lesson's whole check: every view rendered with its solution and compared, as the
// Check button does it (a frame's pause between views), and the C++ part of each view.
const solution = await shaderPair(join(repo, 'lessons', kBenchLesson, 'solution'));
const checks = [];
let viewMs = [];
for (let i = 0; i < kCheckRounds; ++i) {
  const { ms, results } = await checkPair(solution);
  checks.push(ms);
  viewMs = viewMs.concat(results.map((result) => result.ms));
}
const views = viewMs.length / kCheckRounds;

console.log('| measure | value |\n|---|---|');
console.log(`| the check's metric, 512x512 pair, WebAssembly (3 channels and the per-pixel map), median of ${kMetricRounds} | ${metric.ours.ms.toFixed(1)} ms (score ${metric.ours.score.toFixed(4)}) |`);
console.log(`| ssim.js on the same pair, same page ('original', 11x11, grey), median of ${kMetricRounds} | ${metric.theirs.ms.toFixed(1)} ms (mssim ${metric.theirs.score.toFixed(4)}) |`);
console.log(`| ${kBenchLesson}: whole check of ${views} views, median of ${kCheckRounds} | ${median(checks).toFixed(0)} ms |`);
console.log(`| ${kBenchLesson}: one view's render, read-back and comparison, median | ${median(viewMs).toFixed(1)} ms |`);
const times = (values) => `${median(values).toFixed(0)} ms (${values.map((t) => t.toFixed(0)).join(', ')})`;
console.log(`| what the first frame needs, gzip -9 (${firstFrameFiles.join(', ')}) | ${firstFrameBytes} (${(firstFrameBytes / 1024).toFixed(1)} KiB) |`);
console.log(`| navigation to first frame, first visit, median of ${kLoads} loads | ${times(firstFrame)} |`);
console.log(`| navigation to an editor that takes typing, first visit, median of ${kLoads} loads | ${times(editable)} |`);
console.log(`| navigation to first frame, from the offline copy, median of ${kLoads} loads | ${times(firstFrameAgain)} |`);
console.log(`| frames/s, mobile filled, ${size}x${size} canvas, over ${kFpsSeconds} s | ${fps.toFixed(1)} |`);
for (const [name, cpu] of [['paused, untouched', cpuPaused], ['running', cpuRunning]]) {
  console.log(`| ${name} page over ${kCpuSeconds} s: main thread / all the browser's processes, % of a core; frames/s | ${cpu.mainThread.toFixed(1)} / ${cpu.browser.toFixed(1)}; ${cpu.frames.toFixed(1)} |`);
}
console.log(`| ?time=3600000 in sa: the seek in slices / the page's longest pause meanwhile | ${seek.ms.toFixed(0)} ms / ${seek.longestPause.toFixed(0)} ms |`);

await browser.close();
await server.close();
