// The page on a phone: it fits the screen's width, its targets suit a finger, and fingers
// on the picture orbit, pan and zoom the scene while the page itself neither scrolls nor
// zooms.
import { test, expect } from '@playwright/test';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';


const site = useSite(test);

// A phone as the browser emulates one: a narrow screen, touch, a mobile viewport.
test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

// Lets the page draw what it was told: a still page draws only on a change, in the next
// animation frame, so two frames of the browser's from now are enough.
async function settle(page) {
  await page.waitForFunction(() => window.velaroFrames() > 0);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Of the canvas's drawn pixels (not the white clear colour): their share of the picture
// and their centre, in the drawing buffer's pixels.
async function drawn(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const { data } = context.getImageData(0, 0, copy.width, copy.height);
    let count = 0;
    let sumX = 0;
    let sumY = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) {
        const pixel = i / 4;
        ++count;
        sumX += pixel % copy.width;
        sumY += Math.floor(pixel / copy.width);
      }
    }
    return { share: count / (copy.width * copy.height), x: sumX / count, y: sumY / count,
      data: Array.from(data) };
  });
}

function meanDifference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.data.length; ++i) sum += Math.abs(a.data[i] - b.data[i]);
  return sum / a.data.length;
}

// What the page itself does under the fingers: its zoom and scroll.
function pageView(page) {
  return page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));
}

for (const width of [360, 390]) {
  test(`at ${width} px the page fits without sideways scroll: picture, controls, then full-width editors`, async ({ page }) => {
    await page.setViewportSize({ width, height: 844 });
    expect(await openPage(page, site.url)).toEqual([]);
    const layout = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const visible = (element) => element.getClientRects().length > 0;
      return {
        scrollWidth: document.documentElement.scrollWidth,
        // Where each element ends on the screen: a box that scrolls clips what is inside it.
        widest: Math.max(...[...document.querySelectorAll('body *')].filter(visible).map((element) => {
          let right = box(element).right;
          for (let up = element.parentElement; up; up = up.parentElement) {
            if (getComputedStyle(up).overflowX !== 'visible') right = Math.min(right, box(up).right);
          }
          return right;
        })),
        canvas: box(document.getElementById('canvas')),
        firstControl: box([...document.querySelectorAll('#view .controls')].find(visible)),
        editors: [...document.querySelectorAll('#shaders .editor')].filter(visible).map(box),
      };
    });
    expect(layout.scrollWidth).toBeLessThanOrEqual(width);
    expect(layout.widest).toBeLessThanOrEqual(width);
    expect(layout.canvas.width).toBeGreaterThan(width * 0.85);
    expect(layout.firstControl.top).toBeGreaterThanOrEqual(layout.canvas.bottom);
    expect(layout.editors.length).toBeGreaterThan(0);
    for (const editor of layout.editors) {
      expect(editor.top).toBeGreaterThan(layout.firstControl.top);
      expect(editor.width).toBeGreaterThan(width * 0.85);
    }
  });
}

test('every control is a target of 44 px at least for a finger, and the help says what fingers do', async ({ page }) => {
  expect(await openPage(page, site.url)).toEqual([]);
  expect(await page.evaluate(() => matchMedia('(pointer: coarse)').matches)).toBe(true);
  const small = await page.evaluate(() => {
    const targets = [...document.querySelectorAll('button, select, input, [role=button], [role=tab]')]
      .filter((element) => element.getClientRects().length > 0)
      // A radio button's or a check box's target is its label too.
      .map((element) => (['radio', 'checkbox'].includes(element.type) && element.closest('label')) || element);
    return targets.map((element) => {
      const { width, height } = element.getBoundingClientRect();
      return { what: element.outerHTML.slice(0, 80), width, height };
    }).filter(({ width, height }) => width < 44 || height < 44);
  });
  expect(small).toEqual([]);
  await expect(page.locator('.help')).toContainText(/finger/);
  await expect(page.locator('.help')).toContainText(/pinch/);
});

// Touches go through the browser's own input (CDP), as a finger's would: the page's
// gestures, scrolling and zooming included, see them.
test('one finger orbits, two pan and pinch the picture, a tap gives it the keys; the page stays', async ({ page }) => {
  expect(await openPage(page, `${site.url}?scene=cube&view=filled&time=1500&paused=1&size=256`)).toEqual([]);
  await settle(page);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const box = await page.locator('#canvas').boundingBox();
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const perCssPixel = 256 / box.width;
  // Fingers from one place to another in steps, then lifted.
  async function gesture(from, to, steps = 8) {
    await touch('touchStart', from.slice(0, 1));
    if (from.length > 1) await touch('touchStart', from);
    for (let i = 1; i <= steps; ++i) {
      await touch('touchMove', from.map(([x, y], f) => [x + (to[f][0] - x) * i / steps, y + (to[f][1] - y) * i / steps]));
    }
    await touch('touchEnd', []);
    await settle(page);
  }

  const before = await drawn(page);
  await gesture([[cx, cy]], [[cx + 60, cy + 20]]);
  const orbited = await drawn(page);
  expect(meanDifference(before, orbited)).toBeGreaterThan(1);

  // Both fingers 40 CSS pixels to the right: the scene follows them.
  await gesture([[cx - 30, cy], [cx + 30, cy]], [[cx + 10, cy], [cx + 70, cy]]);
  const panned = await drawn(page);
  expect(panned.x - orbited.x).toBeGreaterThan(40 * perCssPixel * 0.5);
  expect(Math.abs(panned.y - orbited.y)).toBeLessThan(40 * perCssPixel * 0.25);

  // Fingers spread to three times as far apart: the scene grows.
  await gesture([[cx - 20, cy], [cx + 20, cy]], [[cx - 60, cy], [cx + 60, cy]]);
  const pinched = await drawn(page);
  expect(pinched.share).toBeGreaterThan(panned.share * 1.5);

  expect(await pageView(page)).toEqual({ scale: 1, x: 0, y: 0 });

  // A tap on the picture gives it the keys: space turns filled into outlines.
  // The keys elsewhere first, without scrolling the picture away from under the finger.
  await page.evaluate(() => document.getElementById('record-seconds').focus({ preventScroll: true }));
  await touch('touchStart', [[cx, cy]]);
  await touch('touchEnd', []);
  await expect(page.locator('#canvas')).toBeFocused();
  await page.keyboard.press('Space');
  await settle(page);
  expect(meanDifference(pinched, await drawn(page))).toBeGreaterThan(1);
});
