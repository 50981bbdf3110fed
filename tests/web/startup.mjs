// Opening the page in a test: waits until it has started or has said why it cannot, and
// fails fast with what the page printed, instead of letting every test wait out its own
// timeout on a page that never starts.
const kStartMs = 30_000; // the WebAssembly compiled and the first frame drawn, on a busy machine

// Every console line and page error of page from now on, for a report; the errors apart.
export function watchConsole(page) {
  const lines = [];
  const problems = [];
  page.on('console', (message) => {
    lines.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => {
    lines.push(`page error: ${error.message}`);
    problems.push(error.message);
  });
  return { lines, problems };
}

// What ends a start for good, from now on: an uncaught error, or a script or the
// WebAssembly that did not load. Its promise resolves with the reason.
function watchForFatal(page) {
  return new Promise((resolve) => {
    page.on('pageerror', (error) => resolve(`uncaught: ${error.message}`));
    page.on('response', (response) => {
      if (!response.ok() && /\.(m?js|wasm)$/.test(new URL(response.url()).pathname)) {
        resolve(`${response.url()}: ${response.status()}`);
      }
    });
  });
}

// Waits for the page's start, after a navigation or reload: all in (body[data-ready]) or a
// start-up error (body[data-start-error]). Throws on the error, on anything fatal, or
// after timeoutMs, with the page's status line and console.
export async function waitForStart(page, {
  timeoutMs = kStartMs, seen = watchConsole(page), fatal = watchForFatal(page),
} = {}) {
  const report = async (what) => {
    const status = await page.locator('#status').textContent().catch(() => null);
    return new Error(`${what} (${page.url()})\nstatus line: ${status || '(empty)'}\n` +
      `console:\n  ${seen.lines.join('\n  ') || '(nothing)'}`);
  };
  const started = page.waitForSelector('body[data-ready="1"], body[data-start-error]',
    { state: 'attached', timeout: timeoutMs }).then(() => null);
  started.catch(() => {}); // awaited below only while nothing fatal came first
  let stopped;
  try {
    stopped = await Promise.race([started, fatal]);
  } catch {
    throw await report(`the page did not start within ${timeoutMs} ms`);
  }
  if (stopped) throw await report(`the page could not start: ${stopped}`);
  const error = await page.locator('body').getAttribute('data-start-error');
  if (error !== null) throw await report(`the page could not start: ${error}`);
  // The code editor comes after the first frame; a test types into it, not into the plain
  // editor it replaces.
  await page.waitForSelector('body[data-editor]', { state: 'attached', timeout: timeoutMs });
}

// Goes to url and waits for the page's start (waitForStart). Returns the console errors
// and page errors seen from the navigation on, a list that goes on growing.
export async function openPage(page, url, { timeoutMs = kStartMs } = {}) {
  const seen = watchConsole(page);
  const fatal = watchForFatal(page);
  await page.goto(url, { waitUntil: 'commit', timeout: timeoutMs });
  await waitForStart(page, { timeoutMs, seen, fatal });
  return seen.problems;
}
