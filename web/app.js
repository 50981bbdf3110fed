// The page around the gallery's WebAssembly: the scene list, the view, the clock's buttons,
// the shader editors, the address, the picture and video buttons and the session's text over the
// picture. The gallery itself (scenes, camera, keys and mouse on the canvas, clock,
// drawing) is the desktop's session, on the canvas through platform/web/WebMain.cpp.
// ?lesson=NAME opens a lesson instead (lesson.js).
import { Editor, refuseOversize } from './editor.js';
import { findLesson, startLesson } from './lesson.js';
import { canRecord, kLeastSeconds, kMostSeconds, recordCanvas } from './record.js';

const kRebuildPauseMs = 300; // an edit rebuilds after this long without typing

const canvas = document.getElementById('canvas');
const sceneList = document.getElementById('scene');
const statusLine = document.getElementById('status');
const overlay = document.getElementById('overlay');
const logBox = document.getElementById('log');
const buildState = document.getElementById('build-state');
const lessonList = document.getElementById('lessons');
const editors = [new Editor(document.getElementById('editor-vertex')),
  new Editor(document.getElementById('editor-fragment'))];

const params = new URLSearchParams(location.search);
const files = { original: {}, text: {}, lastGood: {} }; // by file name
let building = false; // a build's log on stderr goes to the console alone: it comes as data
let lastError = ''; // the gallery's last line on stderr
let gallery = null;
const kViews = ['outlines', 'filled', 'normals']; // the session's view by its number
let scene = 0;
let view = 0;
let sceneNames = [];
let running = false; // the files are in and the frames run

function say(message) {
  statusLine.textContent = message;
}

function writeLog(lines) {
  logBox.textContent = lines.join('\n');
}

// --- the address: it names what is shown, so that a link shows the same ---------------
function updateAddress() {
  params.set('scene', sceneNames[scene]);
  params.set('view', kViews[view]);
  history.replaceState(null, '', `${location.pathname}?${params}`);
}

function showControls() {
  sceneList.value = String(scene);
  for (const radio of document.querySelectorAll('input[name=view]')) {
    radio.checked = radio.value === kViews[view];
  }
}

// --- the shader files --------------------------------------------------------------------
// The pair the picture is drawn with now: the scene's, or the normals view's.
function currentFiles() {
  return [0, 1].map((stage) => gallery.UTF8ToString(gallery._velaro_current_shader_file(stage)));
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
// failing line marked in its editor, the logs below the editors. state overrides the words.
function showDiagnostics(built, diagnostics, state = null) {
  editors.forEach((editor) => {
    const at = diagnostics.find((diagnostic) => diagnostic.file === editor.file && diagnostic.line > 0);
    editor.mark(at ? at.line : 0);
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
  writeLog(diagnostics.map((d) => `${d.file}${d.line > 0 ? ` line ${d.line}` : ''}: ${d.message}\n${d.log.trimEnd()}`));
}

function buildQuietly(call) {
  building = true;
  try {
    return call() === 1;
  } finally {
    building = false;
  }
}

function rebuild() {
  const names = currentFiles();
  for (const name of names) gallery.FS.writeFile(name, files.text[name]);
  const built = buildQuietly(() => gallery._velaro_reload_shaders());
  showDiagnostics(built, JSON.parse(gallery.UTF8ToString(gallery._velaro_shader_diagnostics())));
  if (built) for (const name of names) files.lastGood[name] = files.text[name];
  return built;
}

let rebuildTimer = 0;
function onEdit(editor) {
  if (!running) return; // a lesson's editors are lesson.js's
  if (refuseOversize(editor, files.text[editor.file], say)) return;
  files.text[editor.file] = editor.value;
  clearTimeout(rebuildTimer);
  rebuildTimer = setTimeout(rebuild, kRebuildPauseMs);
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
function fixedSize() {
  if (!params.has('size')) return 0;
  const size = Number(params.get('size'));
  if (Number.isInteger(size) && size >= 16 && size <= 4096) return size;
  say(`?size=${params.get('size')} is not a whole number of pixels from 16 to 4096: sized to the page instead.`);
  return 0;
}
const pictureSize = fixedSize();

function sizeCanvas() {
  const size = pictureSize || Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
  if (canvas.width !== size || canvas.height !== size) {
    canvas.width = size;
    canvas.height = size;
  }
  if (running) gallery._velaro_resize(size, size);
}

// --- start ---------------------------------------------------------------------------
function sceneFromAddress() {
  const wanted = params.get('scene');
  if (wanted === null) return 0;
  const index = sceneNames.indexOf(wanted);
  if (index >= 0) return index;
  say(`There is no scene "${wanted}": showing ${sceneNames[0]}, the first. Scenes: ${sceneNames.join(', ')}.`);
  return 0;
}

function viewFromAddress() {
  const wanted = params.get('view');
  if (wanted === null) return 0;
  if (kViews.includes(wanted)) return kViews.indexOf(wanted);
  say(`There is no view "${wanted}": showing outlines; the views are ${kViews.join(', ')}.`);
  return 0;
}

function timeFromAddress() {
  if (!params.has('time')) return null;
  const time = Number(params.get('time'));
  if (Number.isInteger(time) && time >= 0 && time <= 24 * 3600 * 1000) return time;
  say(`?time=${params.get('time')} is not a whole number of milliseconds: starting at 0.`);
  return null;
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
      if (!building) logBox.textContent += `${line}\n`;
    },
    onShown: (index, viewNumber) => {
      scene = index;
      view = viewNumber;
      if (!running) return; // start shows them once all is in
      showControls();
      showEditors();
      updateAddress();
    },
    onOverlay: (text) => { overlay.textContent = text.trimEnd(); },
  });

  window.velaroModule = gallery; // for the benchmark: the metric called straight
  const lessons = await listLessons();
  if (params.has('lesson')) {
    const entry = findLesson(lessons, params.get('lesson'));
    if (entry) {
      lessonList.value = entry.name;
      await startLesson({ gallery, entry, editors, say, ui: lessonUi() });
      document.body.dataset.ready = '1';
      return;
    }
    say(`There is no lesson "${params.get('lesson')}": showing the scenes. Lessons: ${lessons.map((l) => l.name).join(', ') || 'none'}.`);
    params.delete('lesson');
  }

  for (let i = 0; i < gallery._velaro_scene_count(); ++i) {
    sceneNames.push(gallery.UTF8ToString(gallery._velaro_scene_name(i)));
    sceneList.append(new Option(`${i + 1}. ${sceneNames[i]}`, String(i)));
  }
  const firstScene = sceneFromAddress();
  const firstView = viewFromAddress();

  sizeCanvas();
  if (!gallery._velaro_start()) {
    say('This browser gives the page no WebGL2 context: nothing can be drawn.');
    return;
  }
  await fetchShaderFiles();
  const time = timeFromAddress();
  const paused = params.get('paused') === '1';
  gallery._velaro_run(firstScene, firstView, canvas.width, canvas.height, time ?? -1, paused ? 1 : 0);
  running = true;

  showControls();
  showEditors();
  updateAddress();
  new ResizeObserver(sizeCanvas).observe(canvas);
  canvas.focus();
  // For the tests and the benchmark: frames drawn so far, and that all is in.
  window.velaroFrames = () => gallery._velaro_frames();
  document.body.dataset.ready = '1';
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

sceneList.addEventListener('change', () => {
  gallery._velaro_show_scene(Number(sceneList.value));
  canvas.focus();
});
for (const radio of document.querySelectorAll('input[name=view]')) {
  radio.addEventListener('change', () => gallery._velaro_set_view(kViews.indexOf(radio.value)));
}
// The clock's buttons are its keys, as the canvas takes them.
for (const button of document.querySelectorAll('#clock button')) {
  button.addEventListener('click', () => {
    if (running) gallery._velaro_key(button.dataset.key.charCodeAt(0));
  });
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
  for (const name of currentFiles()) files.text[name] = files.original[name];
  editors.forEach((editor) => { editor.value = files.text[editor.file]; });
  clearTimeout(rebuildTimer);
  rebuild();
  say('The shaders are the files again.');
});
for (const editor of editors) {
  editor.text.addEventListener('input', () => onEdit(editor));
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

start().catch((error) => {
  say(`The gallery could not start: ${error.message}`);
  console.error(error);
});
