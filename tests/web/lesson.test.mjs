// A lesson in the page (?lesson=NAME) against the built site, served on loopback by the
// test itself; the solutions and mistakes come from the repo's lessons/, never the site.
import { test, expect } from '@playwright/test';
import { readFile, readdir, stat } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { join, resolve } from 'node:path';
import { siteRoot, useSite } from './serve.mjs';
import { openPage, waitForStart } from './startup.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');
const lessonsDir = resolve(repo, 'lessons');

const site = useSite(test);

async function lessonNames() {
  const entries = await readdir(lessonsDir, { withFileTypes: true });
  return entries.filter((entry) => entry.isDirectory()).map((entry) => entry.name).sort();
}

// A lesson's two shader files in a folder of it: the starting files, solution/ or
// mistakes/KIND/, by their extension.
async function shaderPair(folder) {
  const names = (await readdir(folder)).filter((name) => /\.(vert|frag)$/.test(name));
  const pick = async (extension) => readFile(join(folder, names.find((name) => name.endsWith(extension))), 'utf8');
  return { vertex: await pick('.vert'), fragment: await pick('.frag') };
}

async function exists(path) {
  return stat(path).then(() => true, () => false);
}

// Opens the lesson with an empty storage; every console error or page error after that
// fails the test that made it.
async function openLesson(page, name) {
  // A clean storage, cleared on a page of the site that runs nothing.
  await page.goto(`${site.url}lessons/index.json`);
  await page.evaluate(() => localStorage.clear());
  // From here: the JSON's page asks for a favicon the site has not.
  const problems = await openPage(page, `${site.url}?lesson=${name}`);
  await expect(page.locator('#build-state')).not.toHaveText('');
  return problems;
}

const vertex = (page) => page.locator('#editor-vertex .cm-content');
const fragment = (page) => page.locator('#editor-fragment .cm-content');
// An editor's whole text (0 vertex, 1 fragment): the code editor shows only the lines in view.
const textOf = (page, stage) => page.evaluate((which) => window.velaroEditorText(which), stage);

async function typePair(page, pair) {
  await vertex(page).fill(pair.vertex);
  await fragment(page).fill(pair.fragment);
  await expect(page.locator('#build-state')).toHaveText('built');
}

// Presses Check and waits for its summary; the results as the page keeps them.
async function check(page) {
  await page.getByRole('button', { name: 'Check' }).click();
  await expect(page.locator('#check-summary')).toHaveText(/views? pass|did not finish|stopped/);
  return page.evaluate(() => window.velaroLesson.results());
}

// The lesson picture's pixels, RGBA rows from the top.
async function lessonPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('lesson-picture');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

function differs(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; ++i) sum += Math.abs(a[i] - b[i]);
  return sum / a.length;
}

test('a lesson\'s text renders as HTML with everything in it escaped', async ({ page }) => {
  await page.goto(`${site.url}lessons/index.json`);
  const cases = [
    ['# Title\n\nA *word* and `a < b`.', '<h1>Title</h1>\n<p>A <em>word</em> and <code>a &lt; b</code>.</p>'],
    ['two\nlines', '<p>two lines</p>'],
    ['- one\n- two `x`\n  still two\n\n1. first', '<ul><li>one</li><li>two <code>x</code> still two</li></ul>\n<ol><li>first</li></ol>'],
    ['```\nvec4 c = a * b;\n<b>\n```\nafter', '<pre><code>vec4 c = a * b;\n&lt;b&gt;</code></pre>\n<p>after</p>'],
    ['<script>alert(1)</script> & "q" \'s\'', '<p>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;q&quot; &#39;s&#39;</p>'],
    ['a * b * c, **bold**', '<p>a * b * c, <strong>bold</strong></p>'],
    ['```\nnever closed', '<pre><code>never closed</code></pre>'],
    ['## `<i>` in a heading ##', '<h2><code>&lt;i&gt;</code> in a heading</h2>'],
  ];
  const html = await page.evaluate(async (sources) => {
    const { markdownToHtml } = await import('/markdown.js');
    return sources.map((source) => markdownToHtml(source));
  }, cases.map(([source]) => source));
  cases.forEach(([source, expected], i) => expect(html[i], source).toBe(expected));
});

test('the site ships each lesson without its solution or mistakes, with an index of titles', async () => {
  const index = JSON.parse(await readFile(join(siteRoot, 'lessons/index.json'), 'utf8'));
  const names = await lessonNames();
  expect(index.lessons.map((lesson) => lesson.name)).toEqual(names);
  for (const name of names) {
    const markdown = await readFile(join(lessonsDir, name, 'lesson.md'), 'utf8');
    const entry = index.lessons.find((lesson) => lesson.name === name);
    expect(entry.title, name).toBe(/^# +(.*\S)/m.exec(markdown)[1]);
    expect(entry.files, name).toContain('views.txt');
    expect(entry.files.filter((file) => /\.(vert|frag)$/.test(file)), name).toHaveLength(2);
    expect(entry.files.filter((file) => file.startsWith('reference/')).length, name).toBeGreaterThanOrEqual(4);
    for (const file of entry.files) {
      expect(await readFile(join(siteRoot, 'lessons', name, file)), `${name}/${file}`)
        .toEqual(await readFile(join(lessonsDir, name, file)));
    }
    expect(await exists(join(siteRoot, 'lessons', name, 'solution')), name).toBe(false);
    expect(await exists(join(siteRoot, 'lessons', name, 'mistakes')), name).toBe(false);
  }
});

test('?lesson= opens the lesson: its text, its starting files and the way back to the scenes', async ({ page }) => {
  const [name] = await lessonNames();
  const problems = await openLesson(page, name);
  const markdown = await readFile(join(lessonsDir, name, 'lesson.md'), 'utf8');
  await expect(page.locator('#lesson-text h1')).toHaveText(/^# +(.*\S)/m.exec(markdown)[1]);
  const starting = await shaderPair(join(lessonsDir, name));
  await expect.poll(() => textOf(page, 0)).toBe(starting.vertex);
  await expect.poll(() => textOf(page, 1)).toBe(starting.fragment);
  await expect(page.locator('#lessons')).toHaveValue(name);
  const views = (await readFile(join(lessonsDir, name, 'views.txt'), 'utf8')).split('\n')
    .filter((line) => line.replace(/#.*/, '').trim() !== '');
  await expect(page.locator('#lesson-views li')).toHaveCount(views.length);
  expect(problems).toEqual([]);

  // By its subject as well; and the navigation goes back to the scenes.
  await page.goto(`${site.url}?lesson=${name.replace(/^\d+-/, '')}`);
  await expect(page.locator('#lessons')).toHaveValue(name);
  await page.locator('#lessons').selectOption({ label: 'the scenes' });
  await waitForStart(page);
  await expect(page).toHaveURL(/\?scene=mobile/);
  await expect(page.locator('#canvas')).toBeVisible();
});

test('an unknown lesson is named, and the scenes are shown', async ({ page }) => {
  await page.goto(`${site.url}?lesson=nosuch`);
  await waitForStart(page);
  await expect(page.locator('#status')).toHaveText(/There is no lesson "nosuch"/);
  await expect(page.locator('#canvas')).toBeVisible();
});

// A few lessons, not all: the browser stage stays short. bench/web_bench.mjs --lessons
// runs every lesson's solution and mistakes.
for (const name of ['01-flat-color', '03-normals']) {
  test(`${name}: the solution passes every view; a mistake fails one and shows its heat map`, async ({ page }) => {
    test.skip(!await exists(join(lessonsDir, name, 'lesson.md')), `${name} is not in lessons/`);
    const problems = await openLesson(page, name);
    await typePair(page, await shaderPair(join(lessonsDir, name, 'solution')));
    const solved = await check(page);
    await expect(page.locator('#check-summary')).toHaveText(/^Every view passes/);
    console.log(`${name} solution: ${solved.map((r) => r.score.toFixed(4)).join(' ')}`);
    expect(solved.every((result) => result.passed)).toBe(true);

    const [kind] = (await readdir(join(lessonsDir, name, 'mistakes'))).sort();
    await typePair(page, await shaderPair(join(lessonsDir, name, 'mistakes', kind)));
    const wrong = await check(page);
    await expect(page.locator('#check-summary')).toHaveText(/^\d+ of \d+ views pass/);
    console.log(`${name} ${kind}: ${wrong.map((r) => r.score.toFixed(4)).join(' ')}`);
    const failing = wrong.findIndex((result) => !result.passed);
    expect(failing).toBeGreaterThanOrEqual(0);
    const row = page.locator('#lesson-views li').nth(failing);
    await expect(row).toHaveClass('fail');
    await expect(row).toContainText(`fail, score ${wrong[failing].score.toFixed(4)}`);

    // The failing view as theirs, the reference and the heat map: three pictures.
    await row.getByRole('button').click();
    const shown = {};
    for (const [index, label] of [[0, 'theirs'], [1, 'reference'], [4, 'heat map']]) {
      await page.locator(`#lesson-shown input[value="${index}"]`).check();
      shown[label] = await lessonPicture(page);
    }
    expect(differs(shown.theirs, shown.reference)).toBeGreaterThan(0.1);
    expect(differs(shown['heat map'], shown.reference)).toBeGreaterThan(0.1);
    expect(differs(shown['heat map'], shown.theirs)).toBeGreaterThan(0.1);
    expect(problems).toEqual([]);
  });
}

test('the slide follows the pointer and the flicker alternates', async ({ page }) => {
  const [name] = await lessonNames();
  await openLesson(page, name);
  await page.locator('#lesson-shown input[value="0"]').check();
  const theirs = await lessonPicture(page);
  await page.locator('#lesson-shown input[value="1"]').check();
  const reference = await lessonPicture(page);
  expect(differs(theirs, reference)).toBeGreaterThan(0.1); // the starting files are not the solution

  await page.locator('#lesson-shown input[value="2"]').check();
  const box = await page.locator('#lesson-picture').boundingBox();
  await page.mouse.move(box.x + 2, box.y + box.height / 2);
  const leftmost = await lessonPicture(page); // nearly all theirs
  await page.mouse.move(box.x + box.width - 2, box.y + box.height / 2);
  const rightmost = await lessonPicture(page); // nearly all the reference
  expect(differs(leftmost, theirs)).toBeLessThan(differs(leftmost, reference));
  expect(differs(rightmost, reference)).toBeLessThan(differs(rightmost, theirs));

  await page.locator('#lesson-shown input[value="3"]').check();
  const seen = new Set();
  await expect.poll(async () => {
    const now = await lessonPicture(page);
    seen.add(differs(now, theirs) === 0 ? 'theirs' : differs(now, reference) === 0 ? 'reference' : 'other');
    return [...seen].sort();
    // Looks at a pace that is no divisor of the flicker's period, so that no two turns in a
    // row can be missed by sampling in step with them.
  }, { timeout: 5000, intervals: [130] }).toEqual(['reference', 'theirs']);
});

test('the work is kept over a reload; reset brings the starting files and undo brings the work back', async ({ page }) => {
  const [name] = await lessonNames();
  await openLesson(page, name);
  const starting = await shaderPair(join(lessonsDir, name));
  const edited = `${starting.fragment}\n// mine\n`;
  await fragment(page).fill(edited);
  await expect(page.locator('#build-state')).toHaveText('built');

  await page.reload();
  await waitForStart(page);
  await expect.poll(() => textOf(page, 1)).toBe(edited);
  await expect(page.getByRole('button', { name: 'Undo reset' })).toBeHidden();

  await page.getByRole('button', { name: 'Reset to the starting files' }).click();
  await expect.poll(() => textOf(page, 1)).toBe(starting.fragment);
  await page.reload(); // the undo survives a reload too
  await waitForStart(page);
  await expect.poll(() => textOf(page, 1)).toBe(starting.fragment);
  await page.getByRole('button', { name: 'Undo reset' }).click();
  await expect.poll(() => textOf(page, 1)).toBe(edited);
  await expect(page.getByRole('button', { name: 'Undo reset' })).toBeHidden();
  await page.evaluate(() => localStorage.clear());
});

test('a failing build marks its line from the diagnostics', async ({ page }) => {
  const [name] = await lessonNames();
  await openLesson(page, name);
  const lines = (await textOf(page, 1)).split('\n');
  lines.splice(2, 0, 'this is not GLSL'); // becomes line 3
  await fragment(page).fill(lines.join('\n'));
  await expect(page.locator('#build-state')).toHaveText(/build failed at \S+\.frag line 3/);
  await expect(page.locator('#editor-fragment .cm-failing-number')).toHaveText('3');
});

test('a context lost while a view renders names that view and keeps the text', async ({ page }) => {
  const [name] = await lessonNames();
  await openLesson(page, name);
  await typePair(page, await shaderPair(join(lessonsDir, name, 'solution')));
  const text = await textOf(page, 1);
  // The second view's read-back loses the context, as a GPU reset would in the middle of it.
  await page.evaluate(() => {
    const prototype = WebGL2RenderingContext.prototype;
    const readPixels = prototype.readPixels;
    let reads = 0;
    prototype.readPixels = function lose(...args) {
      if (++reads === 2) {
        window.lostBy = this.getExtension('WEBGL_lose_context');
        window.lostBy.loseContext();
      }
      return readPixels.apply(this, args);
    };
  });
  await check(page);
  await expect(page.locator('#check-summary')).toHaveText(/View 2 stopped the graphics \(the shader did not finish\)/);
  await expect(page.locator('#lesson-views li').nth(1)).toContainText('stopped the graphics');
  await expect.poll(() => textOf(page, 1)).toBe(text);

  await page.evaluate(() => window.lostBy.restoreContext());
  await expect(page.locator('#build-state')).toHaveText(/not built: view 2 stopped the graphics/);
  await fragment(page).fill(`${text}\n`); // an edit builds again
  await expect(page.locator('#build-state')).toHaveText('built');
  await check(page);
  await expect(page.locator('#check-summary')).toHaveText(/^Every view passes/);
});
