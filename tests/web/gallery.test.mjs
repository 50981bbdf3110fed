// The gallery's page against the built site (build-web/site, or $VELARO_SITE), served on
// loopback by the test itself.
import { test, expect } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';
import { loseAndRestoreContext } from './canvas.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');

const kScenes = ['mobile', 'car', 'robot', 'solar', 'triangle', 'circle', 'quad', 'cube',
  'sphere', 'cylinder', 'torus', 'parallelepiped', 'sa', 'lights'];
// A still picture: the desktop gallery's pictures are taken at 1500 ms.
const kStill = 'time=1500&paused=1';

const site = useSite(test);

// Opens the page and waits for its first frames; every console error or page error fails
// the test that made it.
async function open(page, query) {
  const problems = await openPage(page, `${site.url}?${query}`);
  await settle(page);
  return problems;
}

// Lets the page draw what it was told: a few frames on from now, or until it is still (a
// paused page draws once after a change, then nothing until the next).
async function settle(page, frames = 3) {
  const now = await page.evaluate(() => window.velaroFrames());
  await page.waitForFunction((n) => window.velaroStill() || window.velaroFrames() >= n, now + frames);
}

// The pixels of the canvas, or of a PNG given as base64, RGBA rows from the top: either is
// drawn into a 2D canvas of its size and read back, so both compare alike.
async function pixels(page, pngBase64 = null) {
  return page.evaluate(async (base64) => {
    let source = document.getElementById('canvas');
    if (base64) {
      source = new Image();
      source.src = `data:image/png;base64,${base64}`;
      await source.decode();
    }
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    const { data } = context.getImageData(0, 0, copy.width, copy.height);
    return { width: copy.width, height: copy.height, data: Array.from(data) };
  }, pngBase64);
}

// The canvas's pixels.
async function picture(page) {
  return pixels(page);
}

// Mean absolute difference per channel, 0-255, of two pictures of one size.
function difference(a, b) {
  expect([a.width, a.height]).toEqual([b.width, b.height]);
  let sum = 0;
  for (let i = 0; i < a.data.length; ++i) sum += Math.abs(a.data[i] - b.data[i]);
  return sum / a.data.length;
}

// The share of pixels that are not the white clear colour.
function drawnShare(p) {
  let drawn = 0;
  for (let i = 0; i < p.data.length; i += 4) {
    if (p.data[i] < 250 || p.data[i + 1] < 250 || p.data[i + 2] < 250) ++drawn;
  }
  return drawn / (p.width * p.height);
}

// The colour at the middle of the canvas, read without copying the whole picture.
async function middlePixel(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 1;
    copy.height = 1;
    const context = copy.getContext('2d');
    const half = Math.floor(canvas.width / 2);
    context.drawImage(canvas, half, half, 1, 1, 0, 0, 1, 1);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  });
}

const fragment = (page) => page.locator('#editor-fragment .cm-content');
// An editor's whole text (0 vertex, 1 fragment): the code editor shows only the lines in view.
const textOf = (page, stage) => page.evaluate((which) => window.velaroEditorText(which), stage);
const vertex = (page) => page.locator('#editor-vertex .cm-content');
// The panel's controls by their labels: the scene list, a view's round button, a button.
const sceneList = (page) => page.getByRole('combobox', { name: 'scene', exact: true });
const viewChoice = (page, view) => page.getByRole('radio', { name: view, exact: true });
const kRedFragment = '#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n';

test('loads with no console error and shows its controls', async ({ page }) => {
  const problems = await open(page, '');
  expect(problems).toEqual([]);
  await expect(page.locator('#status')).toHaveText('');
  await expect(sceneList(page).locator('option')).toHaveCount(14);
  await expect(page.locator('#editor-vertex .file')).toHaveText('BasicShading.vert');
  await expect.poll(() => textOf(page, 1)).toBe(await readFile(resolve(repo, 'shaders/BasicShading.frag'), 'utf8'));
  await expect(page).toHaveURL(/\?scene=mobile&view=outlines$/);
});

test('each scene by its address draws something, and no two alike', async ({ page }) => {
  const pictures = [];
  for (const scene of kScenes) {
    const problems = await open(page, `scene=${scene}&view=lit&${kStill}&size=128`);
    expect(problems, scene).toEqual([]);
    await expect(sceneList(page)).toHaveValue(String(kScenes.indexOf(scene)));
    const p = await picture(page);
    expect(drawnShare(p), scene).toBeGreaterThan(0.002);
    pictures.push(p);
  }
  for (let i = 0; i < pictures.length; ++i) {
    for (let j = i + 1; j < pictures.length; ++j) {
      expect(difference(pictures[i], pictures[j]), `${kScenes[i]} / ${kScenes[j]}`).toBeGreaterThan(0.5);
    }
  }
});

// The desktop gallery's picture of the scene at 256x256, 1500 ms, as a picture like the
// canvas's.
async function desktopPicture(page, path) {
  return pixels(page, (await readFile(path)).toString('base64'));
}

// Pixels with a colour channel more than 48 apart.
function pixelsOff(a, b) {
  let off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if ([0, 1, 2].some((c) => Math.abs(a.data[i + c] - b.data[i + c]) > 48)) ++off;
  }
  return off;
}

// SwiftShader and the desktop's llvmpipe round a little differently where shapes and
// lines fall between pixels. Measured on this machine: filled, mean 0.04 and 24 of 65536
// pixels off; outlines, mean 0.47 and 433 pixels off, with 6345 pixels drawn against the
// desktop's 6335. The bounds leave room for that and catch a missing or extra part, a
// wrong colour or a triangle's edge not drawn.
test('the mobile, filled and in outlines, matches the desktop gallery\'s pictures', async ({ page }) => {
  await open(page, `scene=mobile&view=lit&${kStill}&size=256`);
  const filled = await picture(page);
  const filledReference = await desktopPicture(page, resolve(repo, 'tests/e2e/reference/gallery/mobile-filled.png'));
  console.log(`filled: mean ${difference(filled, filledReference).toFixed(3)}, ${pixelsOff(filled, filledReference)} pixels off`);
  expect(difference(filled, filledReference)).toBeLessThan(0.5);
  expect(pixelsOff(filled, filledReference)).toBeLessThan(200);

  // Rendered by the desktop gallery: velaro-gallery --render DIR --scene mobile
  // --size 256x256 --time 1500, its mobile-outlines.png.
  await page.locator('#canvas').press('Space');
  await settle(page);
  const outlines = await picture(page);
  const outlinesReference = await desktopPicture(page, resolve(here, 'reference/mobile-outlines.png'));
  const drawn = drawnShare(outlines) * 256 * 256;
  const drawnReference = drawnShare(outlinesReference) * 256 * 256;
  console.log(`outlines: mean ${difference(outlines, outlinesReference).toFixed(3)}, ${pixelsOff(outlines, outlinesReference)} pixels off, ${drawn} drawn against ${drawnReference}`);
  expect(difference(outlines, outlinesReference)).toBeLessThan(1.5);
  expect(pixelsOff(outlines, outlinesReference)).toBeLessThan(1000);
  expect(Math.abs(drawn - drawnReference)).toBeLessThan(0.03 * drawnReference);
});

test('outlines differ from filled; the view and the scene list follow into the address', async ({ page }) => {
  await open(page, `scene=torus&view=filled&${kStill}`); // an older link's word for lit
  await expect(page).toHaveURL(/scene=torus&view=lit&/);
  const filled = await picture(page);
  await viewChoice(page, 'outlines').check();
  await settle(page);
  const outlines = await picture(page);
  expect(difference(filled, outlines)).toBeGreaterThan(2);
  expect(drawnShare(outlines)).toBeGreaterThan(0.01);
  await expect(page).toHaveURL(/scene=torus&view=outlines/);

  await sceneList(page).selectOption({ label: 'sphere' });
  await expect(page).toHaveURL(/scene=sphere&view=outlines/);
  await page.locator('#canvas').press('Space');
  await expect(page).toHaveURL(/scene=sphere&view=lit/);
  await page.locator('#canvas').press('n');
  await expect(page).toHaveURL(/scene=cylinder&view=lit/);
  await expect(sceneList(page)).toHaveValue('9');
  await page.locator('#canvas').press('n');
  await page.locator('#canvas').press('n');
  await page.locator('#canvas').press('n');
  await page.locator('#canvas').press('n'); // lights: the other shader pair
  await expect(page.locator('#editor-fragment .file')).toHaveText('LightShading.frag');
});

test('a camera key on the canvas moves the picture; keys typed in an editor do not', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const before = await picture(page);

  await vertex(page).focus();
  for (const key of ['ArrowUp', 'ArrowLeft', 'PageDown', 'F1', 'Home', 'End']) await vertex(page).press(key);
  await vertex(page).press('Control+End');
  await vertex(page).pressSequentially('// n p r '); // a comment: still a good shader
  await expect(page.locator('#build-state')).toHaveText('built');
  await settle(page);
  expect(difference(before, await picture(page))).toBe(0);
  await expect(sceneList(page)).toHaveValue('7');
  await expect(page).toHaveURL(/scene=cube&view=lit/);

  await page.locator('#canvas').press('ArrowUp');
  await settle(page);
  expect(difference(before, await picture(page))).toBeGreaterThan(0.5);
});

test('an edited fragment shader shows its colour and downloads; reset restores the files', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const original = await picture(page);

  const start = Date.now();
  await fragment(page).fill(kRedFragment);
  await expect.poll(() => middlePixel(page), { timeout: 10_000 }).toEqual([255, 0, 0]);
  console.log(`edit to red on the canvas: ${Date.now() - start} ms`);
  await expect(page.locator('#build-state')).toHaveText('built');
  const [saved] = await Promise.all([page.waitForEvent('download'),
    page.locator('#editor-fragment .download').click()]);
  expect(saved.suggestedFilename()).toBe('BasicShading.frag');
  expect(await readFile(await saved.path(), 'utf8')).toBe(kRedFragment);

  await page.locator('#reset').click();
  await expect.poll(() => textOf(page, 1)).toBe(await readFile(resolve(repo, 'shaders/BasicShading.frag'), 'utf8'));
  await settle(page);
  expect(difference(original, await picture(page))).toBe(0);

  // The reset is a step of the editor's history: undo brings the edit and its colour back.
  await fragment(page).press('Control+z');
  await expect.poll(() => textOf(page, 1)).toBe(kRedFragment);
  await expect.poll(() => middlePixel(page), { timeout: 10_000 }).toEqual([255, 0, 0]);

  // Also a reset right after typing, which the history would join to the typing.
  const typed = `${kRedFragment}// typed just before the reset\n`;
  await fragment(page).fill(typed);
  await page.locator('#reset').click();
  await fragment(page).press('Control+z');
  await expect.poll(() => textOf(page, 1)).toBe(typed);
});

test('a syntax error shows the log at its line, marks it, and the picture holds', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  const before = await picture(page);
  const lines = (await textOf(page, 1)).split('\n');
  lines.splice(14, 0, 'this is not GLSL'); // becomes line 15
  await fragment(page).fill(lines.join('\n'));

  await expect(page.locator('#build-state')).toHaveText(/build failed at BasicShading\.frag line 15/);
  await expect(page.locator('#log')).toContainText('BasicShading.frag');
  await expect(page.locator('#log')).toContainText(/ERROR: 0:15:/);
  // The link fails after any compile error; its words would only confuse.
  await expect(page.locator('#log')).not.toContainText(/link|form both a vertex and fragment/);
  await expect(page.locator('#editor-fragment .cm-failing-message')).toContainText("'this'");
  // r builds again from the canvas, its stderr going to the log: the link's words stay out.
  const logged = (await page.locator('#log').textContent()).length;
  await page.locator('#canvas').press('r');
  await expect.poll(async () => (await page.locator('#log').textContent()).length).toBeGreaterThan(logged);
  await expect(page.locator('#log')).not.toContainText(/link|form both a vertex and fragment/);
  await expect(page.locator('#editor-fragment .cm-failing-number')).toHaveText('15');
  await settle(page);
  expect(difference(before, await picture(page))).toBe(0);
});

// Loses the canvas's WebGL context, has it given back, and lets the page draw again.
async function loseAndRestore(page) {
  await loseAndRestoreContext(page, expect);
  await settle(page);
}

const overlay = (page) => page.locator('#overlay');

test('a lost and restored context draws again, with the last good shaders', async ({ page }) => {
  await open(page, `scene=cube&view=lit&${kStill}`);
  await fragment(page).fill(kRedFragment);
  await expect(page.locator('#build-state')).toHaveText('built');
  await fragment(page).fill('#version 330 core\nbroken');
  await expect(page.locator('#build-state')).toHaveText(/build failed/);
  await settle(page);
  const red = await picture(page);
  expect(await middlePixel(page)).toEqual([255, 0, 0]);

  await loseAndRestore(page);
  const restored = await picture(page);
  expect(drawnShare(restored)).toBeGreaterThan(0.01);
  expect(difference(red, restored)).toBe(0);
});

test('a restored context shows a moving scene where its clock was, paused', async ({ page }) => {
  await open(page, `scene=mobile&view=lit&${kStill}&size=128`);
  const before = await picture(page);
  await loseAndRestore(page);
  await expect(overlay(page)).toContainText('time 1.500 s, paused');
  expect(difference(before, await picture(page))).toBe(0);
});

test('the picture button gives a PNG of the canvas\'s size', async ({ page }) => {
  await open(page, `scene=sphere&view=lit&size=300`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#save-picture').click()]);
  expect(download.suggestedFilename()).toBe('velaro-sphere-lit.png');
  const png = await readFile(await download.path());
  expect(png.subarray(0, 8)).toEqual(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([300, 300]);
});

// A drag from the canvas's middle by (dx, dy) CSS pixels with a button, in a few moves.
async function drag(page, button, dx, dy) {
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down({ button });
  for (let i = 1; i <= 4; ++i) await page.mouse.move(x + (dx * i) / 4, y + (dy * i) / 4);
  await page.mouse.up({ button });
}

test('a left drag orbits, a right drag pans, the wheel zooms; each moves the picture its own way', async ({ page }) => {
  const problems = await open(page, `scene=cube&view=lit&${kStill}&size=128`);
  const still = await picture(page);
  const moved = {};
  for (const [name, move] of [
    ['orbit', () => drag(page, 'left', 60, 20)],
    ['pan', () => drag(page, 'right', 60, 20)],
    ['zoom', async () => { await page.mouse.wheel(0, -120); await page.mouse.wheel(0, -120); }],
  ]) {
    await page.keyboard.press('f'); // framed again, as at the start
    await settle(page);
    expect(difference(still, await picture(page)), `${name}: framed again`).toBe(0);
    await move();
    await settle(page);
    moved[name] = await picture(page);
    expect(difference(still, moved[name]), name).toBeGreaterThan(0.5);
  }
  expect(difference(moved.orbit, moved.pan)).toBeGreaterThan(0.5);
  expect(difference(moved.pan, moved.zoom)).toBeGreaterThan(0.5);
  // Zoomed in, the cube covers more of the canvas.
  expect(drawnShare(moved.zoom)).toBeGreaterThan(drawnShare(still) * 1.2);

  // Released, the pointer moves nothing; a right press opens no menu over the canvas.
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + 10, box.y + 10);
  await settle(page);
  expect(difference(moved.zoom, await picture(page))).toBe(0);
  // The listener is in place before the click: one set up alongside it could miss it.
  await page.evaluate(() => {
    window.menuPrevented = [];
    document.getElementById('canvas').addEventListener('contextmenu', (event) => window.menuPrevented.push(event.defaultPrevented), { once: true });
  });
  await page.mouse.click(box.x + 20, box.y + 20, { button: 'right' });
  await page.waitForFunction(() => window.menuPrevented.length > 0);
  expect(await page.evaluate(() => window.menuPrevented)).toEqual([true]);
  expect(problems).toEqual([]);
});

test('paused, the picture holds; steps, jumps and the clock\'s buttons move it and its time', async ({ page }) => {
  await open(page, `scene=mobile&view=lit&${kStill}&size=128`);
  await expect(overlay(page)).toContainText('time 1.500 s, paused');
  const held = await picture(page);
  await settle(page, 10);
  expect(difference(held, await picture(page))).toBe(0);

  const canvas = page.locator('#canvas');
  const times = [];
  for (const [press, time] of [['.', '1.520'], ['.', '1.540'], [',', '1.520'], ['l', '2.520'], ['j', '1.520']]) {
    await canvas.press(press);
    await expect(overlay(page), press).toContainText(`time ${time} s, paused`);
    await settle(page);
    times.push(await picture(page));
  }
  expect(difference(held, times[0])).toBeGreaterThan(0.05); // 20 ms on
  expect(difference(times[0], times[2])).toBe(0);           // and back to 1.520 s by either way
  expect(difference(times[0], times[4])).toBe(0);
  expect(difference(times[0], times[3])).toBeGreaterThan(0.5);

  // The panel's clock, in a group of its own.
  const clock = page.getByRole('group', { name: 'Clock' });
  for (const [label, time] of [['1 s forward', '2.520'], ['step forward', '2.540'], ['step back', '2.520'], ['1 s back', '1.520']]) {
    await clock.getByRole('button', { name: label, exact: true }).click();
    await expect(overlay(page), label).toContainText(`time ${time} s, paused`);
  }
  await settle(page);
  expect(difference(times[0], await picture(page))).toBe(0);

  await clock.getByRole('checkbox', { name: 'paused' }).uncheck();
  await expect(overlay(page)).toContainText('running');
  await settle(page, 10);
  expect(difference(times[0], await picture(page))).toBeGreaterThan(0.05);
  await canvas.press('k');
  await expect(overlay(page)).toContainText('paused');
});

test('v shows the normals, with their shaders in the editors; h lists the page\'s keys; quit keys do nothing', async ({ page }) => {
  await open(page, `scene=sphere&view=lit&${kStill}&size=128`);
  const lit = await picture(page);
  const canvas = page.locator('#canvas');
  await canvas.press('v');
  await expect(page).toHaveURL(/scene=sphere&view=normals/);
  await expect(overlay(page)).toContainText('sphere (9/14), normals');
  await expect(page.locator('#editor-fragment .file')).toHaveText('NormalShading.frag');
  await expect(viewChoice(page, 'normals')).toBeChecked();
  await settle(page);
  const normals = await picture(page);
  expect(difference(lit, normals)).toBeGreaterThan(2);
  // The sphere's middle faces the camera: its colour is a normal, each channel from 0 to 1,
  // and one of length 1: (2r-1)² + (2g-1)² + (2b-1)² = 1, the lit picture's grey is not.
  const [r, g, b] = (await middlePixel(page)).map((c) => (2 * c) / 255 - 1);
  expect(Math.abs(r * r + g * g + b * b - 1)).toBeLessThan(0.1);

  await canvas.press('v');
  await expect(page).toHaveURL(/view=outlines/);
  await viewChoice(page, 'normals').check();
  await expect(overlay(page)).toContainText('normals');

  await expect(overlay(page)).toContainText('h: help');
  await canvas.press('h');
  await expect(overlay(page)).toContainText('pause / resume the clock');
  await expect(overlay(page)).not.toContainText('quit');
  await expect(overlay(page)).not.toContainText('NAME-N.png');
  for (const key of ['Escape', 'q', 'Q', 's']) await canvas.press(key);
  await settle(page);
  await expect(sceneList(page)).toHaveValue('8');
  await canvas.press('h');
  await expect(overlay(page)).not.toContainText('pause / resume the clock');
});

test('a shader over 1 MiB is refused, and an unknown scene is named', async ({ page }) => {
  await open(page, 'scene=nosuch');
  await expect(page.locator('#status')).toHaveText(/There is no scene "nosuch": showing mobile/);
  await expect(sceneList(page)).toHaveValue('0');
  await expect(page).toHaveURL(/scene=mobile/);

  const before = await textOf(page, 1);
  // 600,000 é: within 1 MiB as UTF-16 units, twice that as the UTF-8 bytes of a file.
  await fragment(page).fill(`${before}//${'é'.repeat(600000)}`);
  await expect(page.locator('#status')).toHaveText(/over the 1 MiB/);
  await expect.poll(() => textOf(page, 1)).toBe(before);
});

// The session's panel, drawn from its own description: a group per part of it, each
// control labelled; a control keeps its element while only its value changes.
test('the panel shows the session\'s groups; a joint\'s slider turns the robot, kept in place as keys turn it too', async ({ page }) => {
  const problems = await open(page, `scene=robot&view=lit&${kStill}&size=256`);
  for (const title of ['Scene', 'Clock', 'Joints', 'Light', 'Material', 'Keys']) {
    await expect(page.locator('#panel summary', { hasText: title }), title).toHaveCount(1);
  }
  await expect(page.getByRole('group', { name: 'Joints' }).getByRole('slider')).toHaveCount(3);
  await expect(page.getByRole('group', { name: 'view' }).getByRole('radio')).toHaveCount(3);
  await expect(page.getByRole('log', { name: 'keys' })).toBeHidden(); // the keys' group starts closed

  const before = await picture(page);
  const base = page.getByRole('slider', { name: /^base/ });
  const element = await base.elementHandle();
  await base.focus();
  await page.keyboard.press('End'); // the range's top: 180 degrees
  await expect(base).toHaveValue('180');
  await settle(page);
  const turned = await picture(page);
  expect(difference(before, turned)).toBeGreaterThan(0.5);

  // The key turning the base back by 5 degrees moves the same slider, not a new one.
  await page.locator('#canvas').press('2');
  await expect(base).toHaveValue('175');
  expect(await element.evaluate((e) => e.isConnected)).toBe(true);
  await settle(page);
  expect(difference(turned, await picture(page))).toBeGreaterThan(0.05);
  expect(problems).toEqual([]);
});

test('a click on the picture probes its pixel: the panel names the part, which the model tree selects', async ({ page }) => {
  const problems = await open(page, `scene=robot&view=lit&${kStill}&size=256`);
  const canvas = page.locator('#canvas');
  const box = await canvas.boundingBox();
  const shown = async (label) => page.locator('#panel div', { hasText: new RegExp(`^${label}: `) })
    .locator('output').textContent();

  await page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.6);
  await expect.poll(() => shown('part')).not.toMatch(/^(|background)$/);
  const name = await shown('part');
  expect(await shown('world normal')).toMatch(/^\(-?\d/);
  const pressed = page.locator('#panel .panel-tree button[aria-pressed="true"]');
  await expect(pressed).toHaveCount(1);
  expect(name.endsWith(await pressed.textContent())).toBe(true);

  await page.mouse.click(box.x + 2, box.y + 2); // the white ground
  await expect.poll(() => shown('part')).toBe('background');
  await expect(pressed).toHaveCount(0);
  expect(problems).toEqual([]);
});

test('a uniform declared in an edited shader gets a labelled slider that changes the picture, kept through a rebuild', async ({ page }) => {
  const problems = await open(page, `scene=cube&view=lit&${kStill}`);
  const declaring = (comment) => `#version 330 core\n// ${comment}\nout vec4 fragColor;\nuniform float uRed;\n` +
    'void main() { fragColor = vec4(uRed, 0.0, 0.0, 1.0); }\n';
  await fragment(page).fill(declaring('first'));
  await expect.poll(() => middlePixel(page), { timeout: 10_000 }).toEqual([0, 0, 0]);
  const slider = page.getByRole('slider', { name: /uRed/ });
  await expect(slider).toHaveCount(1);
  await slider.focus();
  await page.keyboard.press('End'); // the range's top: 1
  await expect.poll(() => middlePixel(page), { timeout: 10_000 }).toEqual([255, 0, 0]);

  await fragment(page).fill(declaring('rebuilt'));
  await expect(page.locator('#build-state')).toHaveText('built');
  await expect.poll(() => textOf(page, 1)).toContain('rebuilt');
  await settle(page);
  expect(await middlePixel(page)).toEqual([255, 0, 0]);
  expect(problems).toEqual([]);
});
