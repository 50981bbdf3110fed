// The page around the gallery's WebAssembly: the session's panel (scene, view, clock and
// the rest, drawn by panel.js from the session's own description), the shader editors, the address, the picture and video buttons and the session's text over the
// picture. The gallery itself (scenes, camera, keys and mouse on the canvas, clock,
// drawing) is the desktop's session, on the canvas through platform/web/WebMain.cpp.
// ?lesson=NAME opens a lesson instead (lesson.js).
import { kViews, readAddress, writeAddress } from './address.js';
import { Editor, loadCodeEditor } from './editor.js';
import { Panel } from './panel.js';
import { keepEdit, keptEdits } from './keep.js';
import { listKeys } from './keys.js';
import { findLesson, startLesson } from './lesson.js';
import { canRecord, kLeastSeconds, kMostSeconds, recordCanvas } from './record.js';
import { failingLines, isFollowOnLinkLine, withoutFollowOnLinkErrors } from './shader-text.js';
import { decodeShare, encodeShare } from './share.js';
import { buildWhileTyping } from './typing.js';
import { keepOffline } from './offline.js';
import { kFirstSliceSteps, kMaxTimeMs, nextSteps, progressPercent, sliceEnd } from './seek.js';


const canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');
const overlay = document.getElementById('overlay');
const logBox = document.getElementById('log');
const buildState = document.getElementById('build-state');
const lessonList = document.getElementById('lessons');
const editors = [new Editor(document.getElementById('editor-vertex'), 'Vertex shader'),
  new Editor(document.getElementById('editor-fragment'), 'Fragment shader')];
// For the tests: the editors' text, whole (the code editor shows only the lines in view).
window.velaroEditorText = (stage) => editors[stage].value;

const params = new URLSearchParams(location.search);
const files = { original: {}, text: {}, lastGood: {} }; // by file name
let building = false; // a build's log on stderr goes to the console alone: it comes as data
let lastError = ''; // the gallery's last line on stderr
let gallery = null;
let scene = 0;
let view = 0;
let sceneNames = [];
let running = false; // the files are in and the frames run

// What the status line says: sentences each about something (a value of the address, the
// size of an edit), so that each goes once what it was about changes.
let said = [];
function showSaid() {
  statusLine.textContent = said.map((sentence) => sentence.text).join(' ');
}

function say(message, about = '') {
  said = message ? [{ about, text: message }] : [];
  showSaid();
}

function forget(about) {
  if (!said.some((sentence) => sentence.about === about)) return;
  said = said.filter((sentence) => sentence.about !== about);
  showSaid();
}

function writeLog(lines) {
  logBox.textContent = lines.join('\n');
}

// --- the address: it names what is shown, so that a link shows the same ---------------
let asked = null; // what the address asked for at the start (address.js's readAddress)
let clockShown = ''; // the clock as the address last had it
function updateAddress() {
  // Not while the start seeks: the clock passes through many times on its way.
  if (!running || document.body.dataset.ready !== '1') return;
  const paused = gallery._velaro_paused() === 1;
  const timeMs = gallery._velaro_time_ms();
  const clock = paused ? `${scene}:${timeMs}` : 'running';
  if (clock !== clockShown) {
    // The clock stopped or stepped somewhere new: what was said of ?time= is past.
    if (paused && clockShown) {
      forget('time');
      forget('paused');
    }
    clockShown = clock;
  }
  const search = writeAddress(location.search, { sceneName: sceneNames[scene], view, timeMs, paused }, asked.refused);
  // A shared link's fragment goes too: once opened, the address says what is shown.
  if (search !== location.search || location.hash) history.replaceState(null, '', `${location.pathname}${search}`);
}

// The session's panel, from velaro_run on: made anew only when its shape changes.
let panel = null;
function showControls() {
  panel?.refresh();
}

// Once a frame at most, after whatever changed the session: its keys, its clock's text.
let panelPending = false;
function showControlsSoon() {
  if (panelPending || !panel) return;
  panelPending = true;
  requestAnimationFrame(() => {
    panelPending = false;
    showControls();
  });
}

function startPanel() {
  const kChangeTypes = ['string', 'number', 'number', 'number', 'number', 'number', 'number'];
  panel = new Panel(document.getElementById('panel'), {
    describe: () => JSON.parse(gallery.UTF8ToString(gallery._velaro_panel())),
    change: (id, { choice = 0, on = false, values = [] }) => {
      const four = [0, 1, 2, 3].map((i) => values[i] ?? 0);
      gallery.ccall('velaro_panel_change', 'number', kChangeTypes, [id, choice, on ? 1 : 0, ...four]);
    },
  });
  // A key on the canvas may turn a joint or step the clock, a click probe a pixel: the
  // panel follows.
  canvas.addEventListener('keydown', showControlsSoon);
  canvas.addEventListener('pointerup', showControlsSoon);
}

// --- the shader files --------------------------------------------------------------------
// The pair the picture is drawn with now: the scene's, or the normals view's.
function currentFiles() {
  return [0, 1].map((stage) => gallery.UTF8ToString(gallery._velaro_current_shader_file(stage)));
}

// The browser's storage for kept edits; null where the page may not use it.
function storage() {
  try {
    return localStorage;
  } catch {
    return null;
  }
}

async function fetchShaderFiles() {
  const names = [];
  for (let i = 0; i < gallery._velaro_shader_file_count(); ++i) {
    names.push(gallery.UTF8ToString(gallery._velaro_shader_file(i)));
  }
  await Promise.all(names.map(async (name) => {
    const response = await fetch(`shaders/${name}`);
    if (!response.ok) throw new Error(`shaders/${name}: ${response.status} ${response.statusText}`);
    const text = await response.text();
    files.original[name] = text;
    files.text[name] = text;
    files.lastGood[name] = text;
    gallery.FS.writeFile(name, text);
  }));
}

function showEditors() {
  currentFiles().forEach((name, stage) => {
    if (editors[stage].file !== name) editors[stage].show(name, files.text[name]);
  });
}

// A build's outcome from the gallery's diagnostics (file, line, message, log each): the
// failing lines marked in their editor with the compiler's words, the logs below the
// editors. A link error that only follows a compile error is left out. state overrides the
// words.
function showDiagnostics(built, allDiagnostics, state = null) {
  const diagnostics = withoutFollowOnLinkErrors(allDiagnostics);
  editors.forEach((editor) => {
    const own = diagnostics.filter((diagnostic) => diagnostic.file === editor.file);
    const fromLogs = own.flatMap((diagnostic) => failingLines(diagnostic.log, editor.value));
    editor.mark(fromLogs.length ? fromLogs
      : own.filter((d) => d.line > 0).map((d) => ({ line: d.line, message: d.message })));
  });
  if (built) {
    buildState.textContent = state || 'built';
    buildState.className = '';
    writeLog([]);
    return;
  }
  const where = diagnostics.map((d) => (d.line > 0 ? `${d.file} line ${d.line}` : d.file)).join(', ');
  buildState.textContent = state || `build failed${where ? ` at ${where}` : ''}: drawing with the last good shaders`;
  buildState.className = 'failed';
  const log = (d) => d.log.split('\n').filter((line) => !isFollowOnLinkLine(line)).join('\n').trimEnd();
  writeLog(diagnostics.map((d) => `${d.file}${d.line > 0 ? ` line ${d.line}` : ''}: ${d.message}\n${log(d)}`));
}

function buildQuietly(call) {
  building = true;
  try {
    return call() === 1;
  } finally {
    building = false;
  }
}

// Builds the pair shown from the editors' text. A success is shown at once; a failure is
// left to the caller, as typing shows it only after a pause.
let builds = 0; // for the tests: how often an edit was built
let lastDiagnostics = [];
function buildShown() {
  const names = currentFiles();
  for (const name of names) gallery.FS.writeFile(name, files.text[name]);
  const built = buildQuietly(() => gallery._velaro_reload_shaders());
  ++builds;
  lastDiagnostics = JSON.parse(gallery.UTF8ToString(gallery._velaro_shader_diagnostics()));
  showControlsSoon(); // a learner's uniforms and the log are the panel's
  if (built) {
    for (const name of names) files.lastGood[name] = files.text[name];
    showDiagnostics(true, []);
  }
  return built;
}

const typing = buildWhileTyping({
  build: buildShown,
  showFailure: () => showDiagnostics(false, lastDiagnostics),
  quiet: () => showDiagnostics(true, [], 'typing… (the picture keeps the last shaders that built)'),
});

function rebuild() {
  typing.cancel();
  const built = buildShown();
  if (!built) showDiagnostics(false, lastDiagnostics);
  return built;
}

let keepRefused = false;
function onEdit(editor) {
  if (!running) return; // a lesson's editors are lesson.js's
  forget('size-limit');
  files.text[editor.file] = editor.value;
  if (!keepEdit(storage(), editor.file, editor.value, files.original[editor.file]) && !keepRefused) {
    keepRefused = true;
    say('This browser keeps nothing for the page: your edits last until the page is closed. Download them to keep them.');
  }
  typing.edited();
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// --- the canvas: square, sharp at the screen's pixel ratio unless ?size= fixes it ---------
const pictureSize = readAddress(location.search, []).size;

function sizeCanvas() {
  const size = pictureSize || Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
  if (canvas.width !== size || canvas.height !== size) {
    canvas.width = size;
    canvas.height = size;
  }
  if (running) gallery._velaro_resize(size, size);
}

// --- start ---------------------------------------------------------------------------
// What the address asks for (address.js), each refused value said on the status line.
function sceneFromAddress() {
  asked = readAddress(location.search, sceneNames);
  said = said.concat(asked.problems);
  showSaid();
  return asked.scene;
}

function viewFromAddress() {
  return asked.view;
}

function timeFromAddress() {
  return asked.timeMs;
}

// --- a shared link (share.js): what it shows, and the edits it carries ------------------
let shared = null; // the link's content, until the session runs with it
async function readSharedLink() {
  const read = await decodeShare(location.hash);
  if (!read) return;
  if (!read.ok) {
    said.push({ about: 'share', text: read.error });
    showSaid();
    return;
  }
  shared = read.shared;
  const index = sceneNames.indexOf(shared.scene);
  if (index >= 0) asked.scene = index;
  if (kViews.includes(shared.view)) asked.view = kViews.indexOf(shared.view);
  asked.timeMs = Math.max(0, Math.round(shared.timeMs));
  asked.paused = shared.paused;
  for (const [name, text] of Object.entries(shared.shaders)) {
    if (name in files.original) files.text[name] = text; // kept once edited, as any edit
  }
}

const kCameraFloats = 15; // velaro_camera's: position, right, up, look, the orbit's centre

function readCamera() {
  const pointer = gallery._velaro_camera();
  return Array.from(new Float32Array(gallery.HEAPU8.buffer, pointer, kCameraFloats));
}

function placeCamera(values) {
  if (values.length !== kCameraFloats) return;
  const pointer = gallery._malloc(kCameraFloats * 4);
  new Float32Array(gallery.HEAPU8.buffer, pointer, kCameraFloats).set(values);
  gallery._velaro_set_camera(pointer);
  gallery._free(pointer);
}

async function share() {
  const shareState = document.getElementById('share-state');
  const linkBox = document.getElementById('share-link');
  if (!running) return;
  const shaders = {};
  for (const [name, text] of Object.entries(files.text)) {
    if (text !== files.original[name]) shaders[name] = text;
  }
  const made = await encodeShare({
    scene: sceneNames[scene], view: kViews[view], timeMs: gallery._velaro_time_ms(),
    paused: gallery._velaro_paused() === 1, camera: readCamera(), shaders,
  });
  if (!made.ok) {
    linkBox.hidden = true;
    shareState.textContent = made.error;
    return;
  }
  linkBox.value = `${location.origin}${location.pathname}${location.search}${made.fragment}`;
  linkBox.hidden = false;
  linkBox.select();
  const edited = Object.keys(shaders);
  let copied = false;
  try {
    await navigator.clipboard.writeText(linkBox.value);
    copied = true;
  } catch {
    // No clipboard for the page: the link is selected in its box to copy by hand.
  }
  shareState.textContent = `${copied ? 'Copied a link' : 'A link'} (${linkBox.value.length} characters) to this picture${edited.length ? ` with your edits of ${edited.join(', ')}` : ''}.`;
}

// Edits kept from an earlier visit, into the editors' files before the session builds them.
// Returns the files restored.
function restoreKeptEdits() {
  const kept = keptEdits(storage(), files.original);
  const restored = [];
  for (const [name, text] of Object.entries(kept)) {
    if (shared && name in shared.shaders) continue; // the link's text wins; the kept one stays kept
    files.text[name] = text;
    restored.push(name);
  }
  return restored;
}

function showKeptNote(restored) {
  const note = document.getElementById('kept');
  note.hidden = restored.length === 0;
  if (restored.length) {
    document.getElementById('kept-files').textContent = restored.join(', ');
  }
}

// Every edited file back to its own text and forgotten by the browser; those in the editors
// through their history, so that undo brings the edit back.
function backToFiles() {
  for (const name of Object.keys(files.text)) {
    files.text[name] = files.original[name];
    keepEdit(storage(), name, files.original[name], files.original[name]);
  }
  editors.forEach((editor) => { editor.value = files.text[editor.file]; });
  rebuild();
  showKeptNote([]);
  say('Every shader is its file again. Undo in an editor (Ctrl+Z) brings its edit back.');
}

// The code editor's bundle after the first frame, so that the picture does not wait for it.
function loadEditorsLater() {
  requestAnimationFrame(() => setTimeout(async () => {
    const code = await loadCodeEditor();
    if (code) for (const editor of editors) editor.upgrade(code);
    document.body.dataset.editor = code ? 'code' : 'plain';
  }, 0));
}

// The clock from 0 to time in slices that each take a little while (seek.js), the way
// done in the status line, so that an hour's seek never holds the page up for long.
async function seekInSlices(time) {
  const saidBefore = said; // each sentence with what it is about, to be forgotten later
  performance.mark('velaro-seek-start'); // for the tests and the benchmark
  let now = 0;
  let steps = kFirstSliceSteps;
  while (now < time) {
    const started = performance.now();
    now = sliceEnd(now, time, steps);
    gallery._velaro_seek(now, now === time ? 1 : 0); // a frame only where it lands
    steps = nextSteps(steps, performance.now() - started);
    if (now < time) {
      say(`Going to ${(time / 1000).toFixed(3)} s: ${progressPercent(0, now, time)}%`);
      await new Promise((resolve) => setTimeout(resolve, 0)); // the page's turn
    }
  }
  performance.mark('velaro-seek-end');
  said = saidBefore;
  showSaid();
}

// The lessons the site ships, into the navigation; choosing one opens it.
async function listLessons() {
  try {
    const response = await fetch('lessons/index.json');
    if (!response.ok) return [];
    const { lessons } = await response.json();
    for (const lesson of lessons) lessonList.append(new Option(lesson.title, lesson.name));
    return lessons;
  } catch {
    return []; // a site without lessons: the scenes alone
  }
}

lessonList.addEventListener('change', () => {
  location.search = lessonList.value ? `?lesson=${encodeURIComponent(lessonList.value)}` : '';
});

async function start() {
  gallery = await createVelaro({
    print: (line) => console.log(line),
    printErr: (line) => {
      lastError = line;
      console.warn(line);
      if (!building && !isFollowOnLinkLine(line)) logBox.textContent += `${line}\n`;
    },
    onShown: (index, viewNumber) => {
      if (index !== scene) forget('scene');
      if (viewNumber !== view) forget('view');
      scene = index;
      view = viewNumber;
      if (!running) return; // start shows them once all is in
      showControls();
      showEditors();
      updateAddress();
    },
    onOverlay: (text) => {
      overlay.textContent = text.trimEnd();
      showControlsSoon();
      updateAddress(); // the clock may have stopped or stepped
    },
  });

  window.velaroModule = gallery; // for the benchmark: the metric called straight
  const lessons = await listLessons();
  if (params.has('lesson')) {
    const entry = findLesson(lessons, params.get('lesson'));
    if (entry) {
      lessonList.value = entry.name;
      await startLesson({ gallery, entry, editors, say, ui: lessonUi() });
      document.body.dataset.ready = '1';
      loadEditorsLater();
      return;
    }
    say(`There is no lesson "${params.get('lesson')}": showing the scenes. Lessons: ${lessons.map((l) => l.name).join(', ') || 'none'}.`);
    params.delete('lesson');
  }

  for (let i = 0; i < gallery._velaro_scene_count(); ++i) {
    sceneNames.push(gallery.UTF8ToString(gallery._velaro_scene_name(i)));
  }
  listKeys(gallery, document.getElementById('keys'));
  sceneFromAddress();
  // A lesson asked for here is one that was not found (named above): out of the address.
  if (new URLSearchParams(location.search).has('lesson')) asked.refused.push('lesson');

  sizeCanvas();
  if (!gallery._velaro_start()) {
    failStart('This browser gives the page no WebGL2 context: nothing can be drawn.');
    return;
  }
  await fetchShaderFiles();
  await readSharedLink();
  const restored = restoreKeptEdits();
  const firstScene = asked.scene;
  const firstView = viewFromAddress();
  const time = timeFromAddress();
  // The session builds every pair from these at its start: kept and shared edits included.
  for (const [name, text] of Object.entries(files.text)) gallery.FS.writeFile(name, text);
  // Whoever asks the system for less motion gets a still picture until they start the clock.
  const paused = asked.paused || matchMedia('(prefers-reduced-motion: reduce)').matches;
  // Paused while it seeks, so that the clock is where the address says when it lands.
  buildQuietly(() => gallery._velaro_run(firstScene, firstView, canvas.width, canvas.height, -1, 1));
  running = true;
  startPanel();
  if (shared) placeCamera(shared.camera);
  // Kept or shared edits are built now, to say how they fare; the last good is the file's.
  if (Object.keys(files.text).some((name) => files.text[name] !== files.original[name])) rebuild();
  showKeptNote(restored);

  showControls();
  showEditors();
  updateAddress();
  new ResizeObserver(sizeCanvas).observe(canvas);
  canvas.focus();
  // For the tests and the benchmark: frames drawn so far, and that all is in.
  window.velaroFrames = () => gallery._velaro_frames();
  window.velaroBuilds = () => builds;
  // And whether it is still: no frame asked for, none to come until something changes.
  window.velaroStill = () => gallery._velaro_frame_pending() === 0;
  if (time !== null) await seekInSlices(time);
  gallery._velaro_set_paused(paused ? 1 : 0);
  document.body.dataset.ready = '1';
  updateAddress();
  loadEditorsLater();
}

function lessonUi() {
  const byId = (id) => document.getElementById(id);
  return {
    canvas,
    lessonSection: byId('lesson'),
    lessonText: byId('lesson-text'),
    picture: byId('lesson-picture'),
    shownChoice: byId('lesson-shown'),
    viewList: byId('lesson-views'),
    summary: byId('check-summary'),
    check: byId('check'),
    reset: byId('lesson-reset'),
    undo: byId('lesson-undo'),
    showDiagnostics,
    quietly: buildQuietly,
    lastError: () => lastError,
  };
}

// A right drag pans: no menu over the picture.
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
document.getElementById('save-picture').addEventListener('click', () => {
  canvas.toBlob((blob) => download(blob, `velaro-${sceneNames[scene]}-${kViews[view]}.png`), 'image/png');
});

// --- a video of the canvas: the clock runs while it records, from where it is ---------------
const recordButton = document.getElementById('record-button');
const recordSeconds = document.getElementById('record-seconds');
const recordState = document.getElementById('record-state');

// The session's own text over the picture says whether its clock is paused.
function clockPaused() {
  return /, paused$/m.test(overlay.textContent);
}

function toggleClock() {
  gallery._velaro_key('k'.charCodeAt(0));
}

recordButton.addEventListener('click', async () => {
  if (!running) return;
  const seconds = Number(recordSeconds.value);
  if (!Number.isInteger(seconds) || seconds < kLeastSeconds || seconds > kMostSeconds) {
    recordState.textContent = `Record for whole seconds, ${kLeastSeconds} to ${kMostSeconds}.`;
    return;
  }
  if (!canRecord(canvas)) {
    recordState.textContent = 'This browser cannot record the canvas as WebM.';
    return;
  }
  const name = `velaro-${sceneNames[scene]}.webm`;
  const wasPaused = clockPaused();
  if (wasPaused) toggleClock();
  recordButton.disabled = true;
  recordState.textContent = `Recording ${seconds} s…`;
  try {
    const blob = await recordCanvas(canvas, seconds);
    download(blob, name);
    recordState.textContent = `Saved ${name} (${Math.ceil(blob.size / 1024)} KiB).`;
  } catch (error) {
    recordState.textContent = `No video: ${error.message}.`;
  } finally {
    // Paused again as it was, unless the clock was paused during the recording.
    if (wasPaused && !clockPaused()) toggleClock();
    recordButton.disabled = false;
  }
});

document.getElementById('reset').addEventListener('click', () => {
  if (!running) return;
  for (const name of currentFiles()) {
    files.text[name] = files.original[name];
    keepEdit(storage(), name, files.original[name], files.original[name]);
  }
  editors.forEach((editor) => { editor.value = files.text[editor.file]; });
  rebuild();
  say('The shaders are the files again. Undo in an editor (Ctrl+Z) brings your edit back.');
});
document.getElementById('back-to-files').addEventListener('click', backToFiles);
document.getElementById('share').addEventListener('click', () => {
  share().catch((error) => { document.getElementById('share-state').textContent = `No link: ${error.message}.`; });
});
for (const editor of editors) {
  editor.onInput(() => onEdit(editor));
  editor.onRefused((why) => say(why, 'size-limit'));
  editor.root.querySelector('.download').addEventListener('click', () => {
    download(new Blob([editor.value], { type: 'text/plain' }), editor.file);
  });
}

canvas.addEventListener('webglcontextlost', (event) => {
  if (!running) return; // a lesson's loss is lesson.js's
  event.preventDefault(); // asks the browser to restore it
  say('The WebGL context was lost: waiting for the browser to give it back.');
});
canvas.addEventListener('webglcontextrestored', () => {
  if (!running) return;
  // Every GL object anew, from the last shaders that built.
  for (const [name, text] of Object.entries(files.lastGood)) gallery.FS.writeFile(name, text);
  gallery._velaro_context_restored();
  sizeCanvas();
  say('The WebGL context was restored: everything is built anew, with the last good shaders.');
});

// A page that cannot start says so on the body too, so that a waiting test stops at once.
function failStart(message) {
  say(message);
  document.body.dataset.startError = message;
}

// Once a new version of the site waits: offered, and taken on the learner's word.
keepOffline((take) => {
  const offer = document.getElementById('new-version');
  offer.hidden = false;
  offer.querySelector('button').addEventListener('click', take, { once: true });
});

start().catch((error) => {
  failStart(`The gallery could not start: ${error.message}`);
  console.error(error);
});
