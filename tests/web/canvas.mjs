// The picture on the page's canvas as the tests read it: RGBA bytes from the top, through
// a 2D copy, which works whatever the WebGL context keeps of its drawing buffer.
export async function canvasRgba(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
  });
}

// Loses the canvas's WebGL context and has the browser give it back, waiting for the page
// to say each; what it draws after is the caller's to wait for.
export async function loseAndRestoreContext(page, expect) {
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await expect(page.locator('#status')).toHaveText(/context was lost/);
  await page.evaluate(() => window.loseContext.restoreContext());
  await expect(page.locator('#status')).toHaveText(/context was restored/);
}
