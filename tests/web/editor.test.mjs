// The page's code editor, the work it keeps and shares, and its address, against the built
// site (build-web/site, or $VELARO_SITE), served on loopback by the test itself.
import { test, expect } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');
const kStill = 'time=1500&paused=1';

const site = useSite(test);

// Opens the page, waits for its start and its code editor, and for a few frames.
async function open(page, query) {
  const problems = await openPage(page, `${site.url}?${query}`);
  await expect(page.locator('body')).toHaveAttribute('data-editor', 'code');
  await settle(page);
  return problems;
}

async function settle(page, frames = 3) {
  const now = await page.evaluate(() => window.velaroFrames());
  await page.waitForFunction((n) => (window.velaroStill && window.velaroStill()) || window.velaroFrames() >= n, now + frames);
}

async function picture(page) {
  return page.evaluate(() => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    return { width: copy.width, height: copy.height, data: Array.from(context.getImageData(0, 0, copy.width, copy.height).data) };
  });
}

// Mean absolute difference per channel, 0-255, of two pictures of one size.
function difference(a, b) {
  expect([a.width, a.height]).toEqual([b.width, b.height]);
  let sum = 0;
  for (let i = 0; i < a.data.length; ++i) sum += Math.abs(a.data[i] - b.data[i]);
  return sum / a.data.length;
}

const fragment = (page) => page.locator('#editor-fragment .cm-content');
const textOf = (page, stage) => page.evaluate((which) => window.velaroEditorText(which), stage);
const buildState = (page) => page.locator('#build-state');
const kFragmentFile = resolve(repo, 'shaders/BasicShading.frag');
const kGreen = '#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(0.0, 0.6, 0.2, 1.0); }\n';

// Puts the cursor at the end of the fragment shader's text.
async function toEnd(page) {
  await fragment(page).focus();
  await page.keyboard.press('Control+End');
}

test('Tab indents, Enter keeps the indent, Esc then Tab leaves; five keys 50 ms apart build once', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const file = await readFile(kFragmentFile, 'utf8');
  await toEnd(page);
  await page.keyboard.type('void unused() {');
  await page.keyboard.press('Enter');
  await page.keyboard.type('float a = 1.0;');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  await page.keyboard.type('// x');
  await page.keyboard.press('Enter');
  await page.keyboard.type('}');
  // Enter indents inside the block, Tab indents one more step, } goes back to the margin.
  await expect.poll(() => textOf(page, 1)).toBe(`${file}void unused() {\n    float a = 1.0;\n        // x\n}`);
  await expect(buildState(page)).toHaveText('built');

  const builds = await page.evaluate(() => window.velaroBuilds());
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('End');
  await fragment(page).pressSequentially('abcde', { delay: 50 });
  await expect.poll(() => textOf(page, 1)).toContain('// xabcde');
  await page.waitForTimeout(800); // past the pause that builds
  expect(await page.evaluate(() => window.velaroBuilds())).toBe(builds + 1);

  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.activeElement.closest('#editor-fragment') === null)).toBe(true);
  expect(await textOf(page, 1)).not.toContain('\t');
});

test('a failed build stays quiet while typing, then marks its line with the compiler\'s words', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const before = await picture(page);
  const lines = (await textOf(page, 1)).split('\n');
  const end = lines.findIndex((line) => /;\s*$/.test(line) && /=/.test(line)); // an assignment's line
  expect(end).toBeGreaterThan(0);
  await fragment(page).focus();
  // Keys 400 ms apart: each pause builds a half-typed, failing text, but says nothing yet.
  await page.keyboard.press('Control+End');
  for (const key of ['b', 'a', 'd']) {
    await page.keyboard.type(key);
    await page.waitForTimeout(400);
    await expect(buildState(page)).not.toHaveClass(/failed/);
    await expect(page.locator('#editor-fragment .cm-failing-number')).toHaveCount(0);
  }
  await expect(buildState(page)).toHaveClass(/failed/); // once typing has paused
  await expect(page.locator('#editor-fragment .cm-failing-number')).toHaveCount(1);
  await settle(page);
  expect(difference(before, await picture(page))).toBe(0); // the last good picture stays

  // A missing ';': the compiler names the next line; the mark says where to look.
  const broken = lines.slice();
  broken[end] = broken[end].replace(/;\s*$/, '');
  await fragment(page).fill(broken.join('\n'));
  await expect(buildState(page)).toHaveClass(/failed/);
  await expect(page.locator('#editor-fragment .cm-failing-message'))
    .toContainText(`is a ';' missing at the end of line ${end + 1}?`);
  await expect(page.locator('#log')).not.toContainText(/link|form both a vertex and fragment/);
});

test('an edit is kept over a reload, with a note and a way back to the files', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const original = await picture(page);
  await fragment(page).fill(kGreen);
  await expect(buildState(page)).toHaveText('built');
  await settle(page);
  const green = await picture(page);
  expect(difference(original, green)).toBeGreaterThan(2);

  await page.reload();
  await expect(page.locator('body')).toHaveAttribute('data-editor', 'code');
  await settle(page);
  await expect.poll(() => textOf(page, 1)).toBe(kGreen);
  await expect(page.locator('#kept')).toBeVisible();
  await expect(page.locator('#kept')).toContainText('BasicShading.frag');
  expect(difference(green, await picture(page))).toBe(0);

  await page.getByRole('button', { name: 'Back to the files' }).click();
  await expect.poll(() => textOf(page, 1)).toBe(await readFile(kFragmentFile, 'utf8'));
  await expect(page.locator('#kept')).toBeHidden();
  await settle(page);
  expect(difference(original, await picture(page))).toBe(0);
  await page.reload();
  await expect(page.locator('body')).toHaveAttribute('data-editor', 'code');
  await expect(page.locator('#kept')).toBeHidden();
  await expect.poll(() => textOf(page, 1)).toBe(await readFile(kFragmentFile, 'utf8'));
});

// A drag from the canvas's middle, orbiting the camera.
async function orbit(page) {
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i) await page.mouse.move(x + 15 * i, y + 5 * i);
  await page.mouse.up();
}

test('a shared link opened in a fresh browser shows the same picture, edits and camera included', async ({ page, browser }) => {
  await open(page, `scene=cube&view=lit&time=1240&paused=1&size=128`);
  const framed = await picture(page);
  await orbit(page);
  await fragment(page).fill(kGreen);
  await expect(buildState(page)).toHaveText('built');
  await settle(page);
  const shown = await picture(page);
  expect(difference(framed, shown)).toBeGreaterThan(2);

  await page.getByRole('button', { name: 'Share' }).click();
  await expect(page.locator('#share-state')).toContainText('with your edits of BasicShading.frag');
  const link = await page.locator('#share-link').inputValue();
  expect(link).toMatch(/#share=[A-Za-z0-9_-]+$/);

  const fresh = await browser.newContext({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 });
  try {
    const other = await fresh.newPage();
    const problems = await openPage(other, link);
    await expect(other.locator('body')).toHaveAttribute('data-editor', 'code');
    await settle(other);
    expect(problems).toEqual([]);
    expect(difference(shown, await picture(other))).toBeLessThan(0.5);
    await expect.poll(() => textOf(other, 1)).toBe(kGreen);
    // Once opened, the address says what is shown, without the fragment.
    await expect(other).toHaveURL(/\?scene=cube&view=lit&time=1240&paused=1&size=128$/);
  } finally {
    await fresh.close();
  }

  // Text that does not compress makes too long a link: refused, and said why.
  let seed = 1;
  const noise = Array.from({ length: 40000 }, () => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return String.fromCharCode(97 + ((seed >>> 16) % 26));
  }).join('');
  await fragment(page).fill(`${kGreen}// ${noise}\n`);
  await page.getByRole('button', { name: 'Share' }).click();
  await expect(page.locator('#share-state')).toContainText(/over the 32768 a shared link may have/);
  await expect(page.locator('#share-link')).toBeHidden();
});

// The clock's time on the session's text over the picture, in ms, and whether it is paused.
async function clock(page) {
  const text = await page.locator('#overlay').textContent();
  const [, seconds, state] = /time (\d+\.\d{3}) s, (paused|running)/.exec(text);
  return { timeMs: Math.round(Number(seconds) * 1000), paused: state === 'paused' };
}

test('the address: the clock written when it stops or steps and dropped when it runs; each scene its own time; refused values gone', async ({ page }) => {
  await open(page, 'scene=mobile');
  await expect(page.locator('#status')).toHaveText(''); // the first scene is a scene
  await expect(page).toHaveURL(/\?scene=mobile&view=outlines$/);

  const canvas = page.locator('#canvas');
  // [what the learner does, the address it must leave: a pattern, or a function of the clock]
  const steps = [
    ['k', ({ timeMs }) => `?scene=mobile&view=outlines&time=${timeMs}&paused=1`],
    ['.', ({ timeMs }) => `?scene=mobile&view=outlines&time=${timeMs}&paused=1`],
    ['l', ({ timeMs }) => `?scene=mobile&view=outlines&time=${timeMs}&paused=1`],
    ['n', () => '?scene=car&view=outlines&time=0&paused=1'], // its own clock, unmoved
    ['Space', () => '?scene=car&view=lit&time=0&paused=1'],
    ['p', ({ timeMs }) => `?scene=mobile&view=lit&time=${timeMs}&paused=1`],
    ['k', () => '?scene=mobile&view=lit'],
  ];
  let previous = null;
  for (const [key, expected] of steps) {
    await canvas.press(key);
    await settle(page);
    const now = await clock(page);
    if (key === '.' && previous) expect(now.timeMs).toBe(previous.timeMs + 20);
    if (key === 'l' && previous) expect(now.timeMs).toBe(previous.timeMs + 1000);
    await expect(page, key).toHaveURL(`${site.url}${expected(now)}`);
    previous = now;
  }

  // Values that were refused leave the address; their message goes once its subject moves.
  await open(page, 'scene=solar&time=abc&size=5&view=wire');
  await expect(page.locator('#status')).toContainText('?time=abc');
  await expect(page.locator('#status')).toContainText('?size=5');
  await expect(page.locator('#status')).toContainText('no view "wire"');
  await expect(page).toHaveURL(/\?scene=solar&view=outlines$/);
  await canvas.press('Space'); // another view: what was said of the view is past
  await expect(page.locator('#status')).not.toContainText('wire');
  await canvas.press('k'); // the clock stopped: what was said of ?time= is past
  await expect(page.locator('#status')).not.toContainText('?time=abc');
  await expect(page).toHaveURL(/\?scene=solar&view=lit&time=\d+&paused=1$/);

  await open(page, 'lesson=nosuch&scene=car');
  await expect(page.locator('#status')).toContainText('no lesson "nosuch"');
  await expect(page).toHaveURL(/\?scene=car&view=outlines$/);
});
