// A still page costs nothing: paused and untouched it asks for no animation frames, a hidden
// one none either, and a key or the clock wakes it. A long seek goes in slices that leave
// the page answering, and lands where one seek would.
import { test, expect } from '@playwright/test';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { serveSite } from './serve.mjs';

const repo = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const siteRoot = process.env.VELARO_SITE || resolve(repo, 'build-web/site');

let site;
test.beforeAll(async () => { site = await serveSite(siteRoot); });
test.afterAll(async () => { await site.close(); });

// Counts the page's requests for an animation frame, from before its first script.
async function countFrameRequests(page) {
  await page.addInitScript(() => {
    window.frameRequests = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      ++window.frameRequests;
      return request(callback);
    };
  });
}

async function open(page, query) {
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${site.url}?${query}`);
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
  return problems;
}

const counts = (page) => page.evaluate(() => ({ requests: window.frameRequests, drawn: window.velaroFrames() }));
const overlay = (page) => page.locator('#overlay');

// The clock's time in ms as the picture's text gives it.
async function shownTimeMs(page) {
  const match = /time (\d+)\.(\d{3}) s/.exec(await overlay(page).textContent());
  return Number(match[1]) * 1000 + Number(match[2]);
}

test('paused and untouched, the page asks for no frames; a key, the clock and a shown tab wake it', async ({ page }) => {
  await countFrameRequests(page);
  const problems = await open(page, 'scene=mobile&view=filled&time=1500&paused=1&size=128');
  await page.waitForFunction(() => window.velaroStill());
  await expect(overlay(page)).toContainText('drawn on change');
  const still = await counts(page);
  await page.waitForTimeout(2000);
  expect(await counts(page)).toEqual(still);

  // A step: one frame for it, then still again at its time.
  const canvas = page.locator('#canvas');
  await canvas.press('.');
  await expect(overlay(page)).toContainText('time 1.520 s, paused');
  await page.waitForFunction(() => window.velaroStill());
  const stepped = await counts(page);
  expect(stepped.drawn).toBeGreaterThan(still.drawn);

  // Running, frame after frame; and from where the clock stood, not counting the still
  // spell before it (over 2 s).
  await canvas.press('k');
  await expect(overlay(page)).toContainText('fps');
  await page.waitForFunction((n) => window.velaroFrames() >= n, stepped.drawn + 10);
  expect(await shownTimeMs(page)).toBeLessThan(1520 + 1500);

  // A hidden page asks for no more frames while the clock runs; shown, it draws again.
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const hidden = await counts(page);
  await page.waitForTimeout(1000);
  expect((await counts(page)).requests - hidden.requests).toBeLessThanOrEqual(1); // one already asked for
  await hide(false);
  await page.waitForFunction((n) => window.velaroFrames() >= n, (await counts(page)).drawn + 5);

  await canvas.press('k');
  await expect(overlay(page)).toContainText('drawn on change');
  expect(problems).toEqual([]);
});

// The picture's pixels, RGBA from the top.
async function picture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
  });
}

test('an hour\'s seek leaves a timer firing, shows its progress and lands on the hour', async ({ page }) => {
  // The glyph's scene: each of its steps rebuilds the glyph, the slowest to replay.
  await page.addInitScript(() => {
    window.timerFired = [];
    setInterval(() => window.timerFired.push(performance.now()), 10);
    new MutationObserver(() => {
      const status = document.getElementById('status');
      if (status && /^Going to 3600\.000 s: \d+%/.test(status.textContent)) window.progressShown = true;
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const problems = await open(page, 'scene=sa&view=filled&time=3600000&paused=1&size=64');
  await expect(overlay(page)).toContainText('time 3600.000 s, paused');
  await expect(page.locator('#status')).toHaveText('');
  const { gaps, seekMs, progressShown } = await page.evaluate(() => {
    const [start] = performance.getEntriesByName('velaro-seek-start');
    const [end] = performance.getEntriesByName('velaro-seek-end');
    const during = [start.startTime, ...window.timerFired.filter((t) => t > start.startTime && t < end.startTime), end.startTime];
    return {
      gaps: during.slice(1).map((t, i) => t - during[i]).sort((a, b) => b - a),
      seekMs: end.startTime - start.startTime,
      progressShown: window.progressShown === true,
    };
  });
  console.log(`seek to 3600 s: ${seekMs.toFixed(0)} ms, longest pauses of the timer ${gaps.slice(0, 3).map((g) => g.toFixed(0)).join(', ')} ms`);
  expect(progressShown).toBe(true);
  expect(gaps[0]).toBeLessThan(100);
  expect(problems).toEqual([]);
});

test('a sliced seek gives the picture of one seek; a time past the hour is refused', async ({ page }) => {
  await open(page, 'scene=car&view=filled&time=123450&paused=1&size=128');
  await expect(overlay(page)).toContainText('time 123.450 s, paused');
  await page.waitForFunction(() => window.velaroStill());
  const sliced = await picture(page);
  // Back to 0 and on to the time in one call: the scene replays from its start.
  await page.evaluate(() => { window.velaroModule._velaro_seek(0); window.velaroModule._velaro_seek(123450); });
  await page.waitForFunction(() => window.velaroStill());
  expect(await picture(page)).toEqual(sliced);
  // At 0, the car stands elsewhere: the comparison can see a difference.
  await page.evaluate(() => window.velaroModule._velaro_seek(0));
  await page.waitForFunction(() => window.velaroStill());
  expect(await picture(page)).not.toEqual(sliced);

  await open(page, 'scene=car&time=3600001&paused=1');
  await expect(page.locator('#status')).toHaveText(/\?time=3600001 is not a whole number of milliseconds from 0 to 3600000/);
  await expect(overlay(page)).toContainText('time 0.000 s');
});
