// The page's offline copy: after one visit it opens and draws with no network, and a new
// version of the site (a changed file, so a new file list from the build's step) is offered
// and taken on the learner's word. Each test serves a copy of the site of its own, which it
// may change, and removes it.
import { test, expect } from '@playwright/test';
import { canvasRgba as picture } from './canvas.mjs';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, siteRoot } from './serve.mjs';

const repo = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');

let folder;
let site;
test.beforeEach(async () => {
  folder = await mkdtemp(join(tmpdir(), 'velaro-site-'));
  await cp(siteRoot, folder, { recursive: true });
  site = await serveSite(folder);
});
test.afterEach(async () => {
  await site?.close();
  await rm(folder, { recursive: true, force: true });
});

async function ready(page) {
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
  await page.waitForFunction(() => window.velaroStill());
}

// The worker's version of the site, once it controls the page and keeps every file.
async function keptVersion(page) {
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('velaro-')));
}


test('after one visit the page opens and draws with the network gone', async ({ page, context }) => {
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${site.url}?scene=cube&view=filled&time=1500&paused=1&size=128`);
  await ready(page);
  expect(await keptVersion(page)).toHaveLength(1);
  const online = await picture(page);

  await context.setOffline(true);
  await site.close(); // and no server either
  site = null;
  await page.reload();
  await ready(page);
  await expect(page.locator('#overlay')).toContainText('cube');
  expect(await picture(page)).toEqual(online);
  await expect(page.locator('#editor-fragment .file')).toHaveText('BasicShading.frag');
  expect(problems).toEqual([]);
  await context.setOffline(false);
});

test('a new version of the site is offered, and taken only when asked', async ({ page }) => {
  await page.goto(`${site.url}?scene=cube&time=0&paused=1&size=64`);
  await ready(page);
  const [first] = await keptVersion(page);
  await expect(page.locator('#new-version')).toBeHidden();

  // A changed file, and the list and version made again by the build's own step.
  const index = join(folder, 'index.html');
  await writeFile(index, (await readFile(index, 'utf8')).replace('<title>velaro gallery</title>', '<title>velaro gallery, again</title>'));
  execFileSync('cmake', [`-DSITE=${folder}`, '-P', join(repo, 'platform/web/SiteFiles.cmake')]);

  await page.reload(); // a visit: the browser looks for a new worker
  await ready(page);
  await expect(page.locator('#new-version')).toBeVisible();
  await expect(page).toHaveTitle('velaro gallery'); // still the version in use
  await page.getByRole('button', { name: 'Reload for the new version' }).click();
  await expect(page).toHaveTitle('velaro gallery, again');
  await ready(page);
  await expect(page.locator('#new-version')).toBeHidden();
  const kept = await keptVersion(page);
  expect(kept).toHaveLength(1);
  expect(kept[0]).not.toBe(first);
});
