// A still page costs nothing: paused and untouched it asks for no animation frames, a hidden
// one none either, and a key or the clock wakes it. A long seek goes in slices that leave
// the page answering, and lands where one seek would.
import { test, expect } from '@playwright/test';
import { canvasRgba as picture } from './canvas.mjs';
import { useSite } from './serve.mjs';


const site = useSite(test);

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

// An hour is 180,000 steps of the car's clock. Each slice is timed where the page calls it,
// and a timer stands for everything else the page has to do meanwhile.
test('an hour\'s seek goes in short slices with the page\'s turns between, shows its progress and lands on the hour', async ({ page }) => {
  await page.addInitScript(() => {
    window.timerFired = [];
    setInterval(() => window.timerFired.push(performance.now()), 10);
    window.slices = [];
    Object.defineProperty(window, 'velaroModule', {
      configurable: true,
      set(module) {
        let seek = module._velaro_seek;
        const timed = (...args) => {
          const begun = performance.now();
          seek(...args);
          window.slices.push({ begun, ms: performance.now() - begun });
          // Emscripten's export puts the bare function in its place on its first call.
          if (module._velaro_seek !== timed) [seek, module._velaro_seek] = [module._velaro_seek, timed];
        };
        module._velaro_seek = timed;
        Object.defineProperty(window, 'velaroModule', { value: module, writable: true, configurable: true });
      },
    });
    new MutationObserver(() => {
      const status = document.getElementById('status');
      if (status && /^Going to 3600\.000 s: \d+%/.test(status.textContent)) window.progressShown = true;
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const problems = await open(page, 'scene=car&view=filled&time=3600000&paused=1&size=64');
  await expect(overlay(page)).toContainText('time 3600.000 s, paused');
  await expect(page.locator('#status')).toHaveText('');
  const { slices, turns, progressShown } = await page.evaluate(() => ({
    slices: window.slices,
    // Timer firings between one slice and the next: the page's turns.
    turns: window.slices.slice(1).map((slice, i) => window.timerFired.filter((t) => t > window.slices[i].begun && t < slice.begun).length),
    progressShown: window.progressShown === true,
  }));
  console.log(`seek to 3600 s: ${slices.length} slices, the longest ${Math.max(...slices.map((s) => s.ms)).toFixed(0)} ms`);
  expect(slices.length).toBeGreaterThan(3);
  for (const slice of slices) expect(slice.ms).toBeLessThan(100);
  expect(turns.filter((n) => n > 0).length).toBeGreaterThan(0);
  expect(progressShown).toBe(true);
  expect(problems).toEqual([]);
});

test('a sliced seek gives the picture of one seek; a time past the hour is refused', async ({ page }) => {
  await open(page, 'scene=car&view=filled&time=123450&paused=1&size=128');
  await expect(overlay(page)).toContainText('time 123.450 s, paused');
  await page.waitForFunction(() => window.velaroStill());
  const sliced = await picture(page);
  // Back to 0 and on to the time in one call: the scene replays from its start.
  await page.evaluate(() => { window.velaroModule._velaro_seek(0, 0); window.velaroModule._velaro_seek(123450, 1); });
  await page.waitForFunction(() => window.velaroStill());
  expect(await picture(page)).toEqual(sliced);
  // At 0, the car stands elsewhere: the comparison can see a difference.
  await page.evaluate(() => window.velaroModule._velaro_seek(0, 1));
  await page.waitForFunction(() => window.velaroStill());
  expect(await picture(page)).not.toEqual(sliced);

  await open(page, 'scene=car&time=3600001&paused=1');
  await expect(page.locator('#status')).toHaveText(/\?time=3600001 is not a whole number of milliseconds from 0 to 3600000/);
  await expect(overlay(page)).toContainText('time 0.000 s');
});
