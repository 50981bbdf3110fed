// The page in Debian's Chromium, WebGL through SwiftShader; nothing downloads a browser.
import { defineConfig } from '@playwright/test';
import { fileURLToPath } from 'node:url';

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  testIgnore: 'unit/**', // the page's pure modules: node --test runs those
  workers: 1, // one software-rendered browser at a time on a small machine
  timeout: 120_000,
  reporter: [['list']],
  outputDir: process.env.VELARO_TEST_RESULTS ||
    fileURLToPath(new URL('../../build-web/test-results', import.meta.url)),
  use: {
    browserName: 'chromium',
    viewport: { width: 1280, height: 900 },
    deviceScaleFactor: 1,
    acceptDownloads: true,
    launchOptions: {
      executablePath: process.env.VELARO_CHROMIUM || '/usr/bin/chromium',
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
    },
  },
});
