// The tests' start-up wait (startup.mjs) on pages that never start: it gives up at once,
// or at its own short timeout, saying why, instead of each test waiting out its timeout.
import { test, expect } from '@playwright/test';
import { useSite } from './serve.mjs';
import { openPage } from './startup.mjs';


const site = useSite(test);

const kBroken = [
  { what: 'the WebAssembly is missing', file: '**/velaro-gallery.wasm',
    answer: (route) => route.fulfill({ status: 404 }), says: /velaro-gallery\.wasm: 404/ },
  { what: 'the gallery fails to start', file: '**/velaro-gallery.js',
    answer: (route) => route.fulfill({ contentType: 'text/javascript',
      body: 'function createVelaro() { return Promise.reject(new Error("broken on purpose")); }' }),
    says: /could not start: broken on purpose/ },
  { what: 'the gallery never answers', file: '**/velaro-gallery.js',
    answer: () => {}, says: /did not start within 3000 ms/ },
];

for (const broken of kBroken) {
  test(`a page that cannot start stops the wait soon, saying why: ${broken.what}`, async ({ page }) => {
    await page.route(broken.file, broken.answer);
    const began = Date.now();
    const error = await openPage(page, site.url, { timeoutMs: 3000 }).then(() => null, (e) => e);
    expect(error?.message).toMatch(broken.says);
    expect(error.message).toMatch(/console:/);
    expect(Date.now() - began).toBeLessThan(10_000);
    await page.unrouteAll({ behavior: 'ignoreErrors' });
  });
}
