// The page for keyboards, screen readers and whoever asks for less motion: axe-core finds
// nothing wrong in the page's main states, the focus is always visible and stays where the
// keys go, a click on the picture gives it the keys, and a still picture by request.
import { test, expect } from '@playwright/test';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const kStill = 'scene=cube&view=filled&time=1500&paused=1&size=256';

const site = useSite(test);

// Lets the page draw what it was told: a still page draws only on a change, in the next
// animation frame, so two frames of the browser's from now are enough.
async function settle(page) {
  await page.waitForFunction(() => window.velaroFrames() > 0);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// What axe-core finds on the page as it is now: each rule broken, with where.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeScript });
  return page.evaluate(async () => (await window.axe.run(document)).violations.map((violation) => ({
    rule: violation.id,
    where: violation.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
  })));
}

// The text the fragment shader's editor takes: the code editor's, or the plain text area
// it replaces once loaded.
const fragmentEditor = (page) => page.locator('#editor-fragment').locator('textarea:visible, [contenteditable="true"]').first();

test('axe-core finds no violation at the start, with the help shown, in the editor and after a failed build', async ({ page }) => {
  expect(await openPage(page, site.url)).toEqual([]);
  expect(await violations(page), 'at the start').toEqual([]);

  await page.locator('#canvas').focus();
  const before = await page.locator('#overlay').textContent();
  await page.keyboard.press('h');
  await expect(page.locator('#overlay')).not.toHaveText(before);
  expect(await violations(page), 'with the help shown').toEqual([]);

  await fragmentEditor(page).click();
  expect(await violations(page), 'in the editor').toEqual([]);

  // A line of nonsense at the end: the build fails, and says so in a live region.
  await page.keyboard.press('Control+End');
  await page.keyboard.type('\nnot glsl\n');
  await expect(page.getByRole('status').filter({ hasText: /fail/ })).toBeVisible({ timeout: 10_000 });
  expect(await violations(page), 'after a failed build').toEqual([]);
});

// Each element the Tab key reaches shows an outline, its own or its box's (an editor's
// text shows it around the editor).
test('the focus is visible on everything the Tab key reaches', async ({ page }) => {
  expect(await openPage(page, `${site.url}?${kStill}`)).toEqual([]);
  await page.waitForLoadState('networkidle'); // the code editor in
  await page.locator('h1').click(); // from the top of the page
  const unmarked = [];
  let editors = 0;
  for (let i = 0; i < 300; ++i) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      window.tabbed ??= new Set();
      if (!element || element === document.body || window.tabbed.has(element)) return null;
      window.tabbed.add(element);
      const marked = (e) => {
        const style = getComputedStyle(e);
        return (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) ||
          style.boxShadow !== 'none';
      };
      let shown = false;
      for (let e = element, up = 0; e && up < 4 && !shown; e = e.parentElement, ++up) shown = marked(e);
      return { what: element.outerHTML.slice(0, 80), shown, editor: element.isContentEditable || element.tagName === 'TEXTAREA' };
    });
    if (!focused) break; // round to the start, or out of the page
    if (focused.editor) ++editors;
    if (!focused.shown) unmarked.push(focused.what);
    // An editor keeps Tab for indenting; Escape first lets Tab leave it.
    if (focused.editor) await page.keyboard.press('Escape');
  }
  expect(editors).toBe(2); // through the panel's many controls as far as both editors
  expect(unmarked).toEqual([]);
});

test('the arrow keys on the scene list go through the scenes and leave the focus on the list', async ({ page }) => {
  expect(await openPage(page, `${site.url}?scene=mobile`)).toEqual([]);
  const list = page.getByRole('combobox', { name: /^scene\b/i });
  await list.focus();
  await page.keyboard.press('ArrowDown');
  await expect(page).toHaveURL(/scene=car\b/);
  await expect(list).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await expect(page).toHaveURL(/scene=robot\b/);
  await expect(list).toBeFocused();
});

test('a click on the picture gives it the keys', async ({ page }) => {
  expect(await openPage(page, `${site.url}?${kStill}`)).toEqual([]);
  await page.locator('#record-seconds').focus(); // the keys elsewhere first
  await page.locator('#canvas').click({ position: { x: 20, y: 20 } });
  await expect(page.locator('#canvas')).toBeFocused();
  await settle(page);
  const before = await page.locator('#canvas').screenshot();
  await page.keyboard.press('Space'); // filled to outlines
  await settle(page);
  expect(Buffer.compare(before, await page.locator('#canvas').screenshot())).not.toBe(0);
});

test('whoever asks for less motion gets a paused clock, which a key starts', async ({ page }) => {
  await page.emulateMedia({ reducedMotion: 'reduce' });
  expect(await openPage(page, `${site.url}?scene=solar&view=filled`)).toEqual([]);
  await expect(page.locator('#overlay')).toContainText(/time 0\.000 s, paused/);
  await page.locator('#canvas').focus();
  await page.keyboard.press('k');
  await expect(page.locator('#overlay')).toContainText(/running/);
});
