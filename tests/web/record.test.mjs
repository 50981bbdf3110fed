// The page's "Record" control: a WebM of the canvas over a span of seconds, with the clock
// running from where it was, offered as a download.
import { test, expect } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';

const kEbmlMagic = [0x1a, 0x45, 0xdf, 0xa3]; // every WebM file starts with its EBML header

const site = useSite(test);

async function open(page, query) {
  return openPage(page, `${site.url}?${query}`);
}

// The clock's line of the text over the picture: its seconds and whether it is paused.
async function clock(page) {
  const text = await page.locator('#overlay').textContent();
  const match = /time (\d+\.\d+) s, (paused|running)/.exec(text);
  expect(match, text).not.toBeNull();
  return { seconds: Number(match[1]), paused: match[2] === 'paused' };
}

test('Record saves a WebM of the canvas, running a paused clock for the span only', async ({ page }) => {
  const problems = await open(page, 'scene=torus&view=filled&time=1500&paused=1&size=128');
  expect(await clock(page)).toEqual({ seconds: 1.5, paused: true });
  await page.getByLabel('Record for').fill('2');

  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Record' }).click()]);
  expect(download.suggestedFilename()).toBe('velaro-torus.webm');
  const bytes = await readFile(await download.path());
  expect([...bytes.subarray(0, 4)]).toEqual(kEbmlMagic);
  await expect(page.locator('#record-state')).toHaveText(/^Saved velaro-torus\.webm \(\d+ KiB\)\.$/);
  await expect(page.getByRole('button', { name: 'Record' })).toBeEnabled();

  // The clock ran for the span, about 2 s on from 1.5 s, and is paused again as it was.
  await expect.poll(async () => (await clock(page)).paused).toBe(true);
  const after = await clock(page);
  expect(after.seconds).toBeGreaterThanOrEqual(3.3);
  expect(after.seconds).toBeLessThan(6);

  // The browser reads the file back as a video of the canvas's size.
  const size = await page.evaluate(async (base64) => {
    const video = document.createElement('video');
    video.muted = true;
    video.src = `data:video/webm;base64,${base64}`;
    await new Promise((done, fail) => {
      video.onloadedmetadata = done;
      video.onerror = () => fail(new Error(`the video does not load: ${video.error?.message}`));
    });
    return [video.videoWidth, video.videoHeight];
  }, bytes.toString('base64'));
  expect(size).toEqual([128, 128]);
  expect(problems).toEqual([]);
});

test('a span that is not whole seconds from 1 to 60 is refused and nothing recorded', async ({ page }) => {
  await open(page, 'scene=cube&time=0&paused=1&size=64');
  let downloads = 0;
  page.on('download', () => { downloads += 1; });
  for (const seconds of ['0', '61', '1.5', '']) {
    await page.getByLabel('Record for').fill(seconds);
    await page.getByRole('button', { name: 'Record' }).click();
    await expect(page.locator('#record-state'), seconds).toHaveText('Record for whole seconds, 1 to 60.');
  }
  // Nothing started: the clock stayed paused where it was.
  expect(await clock(page)).toEqual({ seconds: 0, paused: true });
  expect(downloads).toBe(0);
});
