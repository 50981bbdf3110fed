// The README's pictures of the page: docs/page-phone.png (390 x 844, touch) and
// docs/page-laptop.png (1280 x 800), taken in Debian's Chromium from the built site
// (build-web/site, or $VELARO_SITE).
//   cd tests/web && node page-pictures.mjs
import { chromium } from '@playwright/test';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { serveSite } from './serve.mjs';
import { openPage } from './startup.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');
const siteRoot = process.env.VELARO_SITE || resolve(repo, 'build-web/site');
const kQuery = '?scene=robot&view=filled&time=1500&paused=1';

const kShots = [
  { file: 'docs/page-phone.png', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { file: 'docs/page-laptop.png', viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
];

const site = await serveSite(siteRoot);
const browser = await chromium.launch({
  executablePath: process.env.VELARO_CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
try {
  for (const shot of kShots) {
    const { file, ...device } = shot;
    const context = await browser.newContext({ ...device, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const problems = await openPage(page, `${site.url}${kQuery}`);
    // The first frame drawn and the code editor in: then two of the browser's frames, for
    // a still page draws only on a change.
    await page.waitForFunction(() => window.velaroFrames() > 0);
    await page.waitForLoadState('networkidle');
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.evaluate(() => document.activeElement?.blur()); // no focus ring in the picture
    await page.screenshot({ path: resolve(repo, file) });
    if (problems.length > 0) throw new Error(`${file}: the page printed errors:\n${problems.join('\n')}`);
    console.log(`wrote ${file}`);
    await context.close();
  }
} finally {
  await browser.close();
  await site.close();
}
