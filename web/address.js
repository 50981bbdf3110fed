// The page's address: what it asks for (read once at the start) and what it shows now
// (written after every change), so that a reload or a copied link shows the same. Pure: no
// DOM, so that node:test runs it as it is.

// The session's views by their number, in the words of its text over the picture.
export const kViews = ['outlines', 'lit', 'normals'];
// Words an older address may still carry, and the view each one means now.
const kOldViewWords = { filled: 'lit' };
// As the desktop's --time: one simulated hour at most.
export const kMaxTimeMs = 3600 * 1000;
export const kLeastSize = 16;
export const kMostSize = 4096;

// The number in text when it is a whole number from least to most, else null.
function wholeNumber(text, least, most) {
  if (!/^\d+$/.test(text)) return null;
  const value = Number(text);
  return value >= least && value <= most ? value : null;
}

// What search (location.search) asks for. sceneNames: the session's scenes in order.
// Returns { scene, view, timeMs (null: from the start), paused, size (0: the page's),
// problems: a sentence each, refused: the names of values that were not taken }.
export function readAddress(search, sceneNames) {
  const params = new URLSearchParams(search);
  const read = { scene: 0, view: 0, timeMs: null, paused: false, size: 0, problems: [], refused: [] };
  const refuse = (name, problem) => {
    read.refused.push(name);
    read.problems.push({ about: name, text: problem });
  };

  if (params.has('scene')) {
    const wanted = params.get('scene');
    const index = sceneNames.indexOf(wanted);
    if (index >= 0) read.scene = index;
    else refuse('scene', `There is no scene "${wanted}": showing ${sceneNames[0]}, the first. Scenes: ${sceneNames.join(', ')}.`);
  }
  if (params.has('view')) {
    const wanted = params.get('view');
    const index = kViews.indexOf(kOldViewWords[wanted] ?? wanted);
    if (index >= 0) read.view = index;
    else refuse('view', `There is no view "${wanted}": showing outlines; the views are ${kViews.join(', ')}.`);
  }
  if (params.has('time')) {
    read.timeMs = wholeNumber(params.get('time'), 0, kMaxTimeMs);
    if (read.timeMs === null) {
      refuse('time', `?time=${params.get('time')} is not a whole number of milliseconds from 0 to ${kMaxTimeMs}: starting at 0.`);
    }
  }
  if (params.has('paused')) {
    const paused = params.get('paused');
    if (paused === '1' || paused === '0') read.paused = paused === '1';
    else refuse('paused', `?paused=${paused} is neither 1 nor 0: the clock runs.`);
  }
  if (params.has('size')) {
    read.size = wholeNumber(params.get('size'), kLeastSize, kMostSize) ?? 0;
    if (!read.size) {
      refuse('size', `?size=${params.get('size')} is not a whole number of pixels from ${kLeastSize} to ${kMostSize}: sized to the page instead.`);
    }
  }
  return read;
}

// The address that names what is shown: shown is { sceneName, view (its number), timeMs,
// paused }. The time and the pause are written only while the clock stands still: a running
// clock has no time worth keeping. Values once refused are left out; anything else of
// search (?size=, a value this page does not know) is kept after them.
export function writeAddress(search, shown, refused = []) {
  const before = new URLSearchParams(search);
  const after = new URLSearchParams();
  after.set('scene', shown.sceneName);
  after.set('view', kViews[shown.view] ?? kViews[0]);
  if (shown.paused) {
    after.set('time', String(Math.max(0, Math.round(shown.timeMs))));
    after.set('paused', '1');
  }
  const written = new Set(['scene', 'view', 'time', 'paused']);
  for (const [name, value] of before) {
    if (!written.has(name) && !refused.includes(name)) after.append(name, value);
  }
  return `?${after}`;
}
