// A lost and restored WebGL context, in each view that draws its own way: the picture as it
// was, and a console with nothing to say about it (the lost context's objects are forgotten,
// not deleted in the new one; the shapes' farewells are not the page's).
import { test, expect } from '@playwright/test';
import { canvasRgba as picture, loseAndRestoreContext } from './canvas.mjs';
import { useSite } from './serve.mjs';


const site = useSite(test);


// The share of pixels that are not the white clear colour.
function drawnShare(rgba) {
  let drawn = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i] < 250 || rgba[i + 1] < 250 || rgba[i + 2] < 250) ++drawn;
  return drawn / (rgba.length / 4);
}

// Outlines draw each triangle run as a line list of the page's own; filled draws the shapes'
// buffers alone. The sphere, for its many runs.
for (const view of ['outlines', 'filled']) {
  test(`a restored context in ${view} draws the same picture, with nothing on the console`, async ({ page }) => {
    const said = [];
    page.on('console', (message) => said.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => said.push(`page error: ${error.message}`));
    await page.goto(`${site.url}?scene=sphere&view=${view}&time=1500&paused=1&size=128`);
    await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
    await page.waitForFunction(() => window.velaroStill());
    const before = await picture(page);
    expect(drawnShare(before)).toBeGreaterThan(0.01);
    said.length = 0; // what start-up printed is not the restore's

    // Twice: a second restore finds the first one's objects to forget.
    for (const round of [1, 2]) {
      const drawn = await page.evaluate(() => window.velaroFrames());
      await loseAndRestoreContext(page, expect);
      await page.waitForFunction((n) => window.velaroFrames() > n && window.velaroStill(), drawn);
      expect(await picture(page), `round ${round}`).toEqual(before);
    }
    // WebGL's own warnings come late and are capped per context: give them the time.
    await page.waitForTimeout(500);
    expect(said).toEqual([]);
  });
}
