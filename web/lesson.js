// A lesson in the page (?lesson=NAME): its text beside the editors, the learner's shader
// pair kept in the browser per lesson, and the check: every view rendered offscreen by the
// gallery's C++ and compared with the lesson's reference pictures by its metric, one view
// at a time, so that a shader that stops the graphics is pinned to its view. The pictures
// (theirs, the reference, a slide, flicker, the heat map) are composed by the same C++ as
// the desktop window's (gallery/LessonPicture.h); the page only puts them on a canvas.
import { markdownToHtml } from './markdown.js';

const kRebuildPauseMs = 300; // an edit rebuilds after this long without typing
// What can be shown, by its number in the C++ list (gallery/LessonPicture.h's LessonShown).
const kShownSlide = 2;
const kShownFlicker = 3;

// What the browser keeps of a lesson: the learner's two files, and what a reset replaced.
const workKey = (name) => `velaro-lesson:${name}`;
const undoKey = (name) => `velaro-lesson-undo:${name}`;

function readStored(key) {
  try {
    const stored = JSON.parse(localStorage.getItem(key));
    return stored && typeof stored.vertex === 'string' && typeof stored.fragment === 'string' ? stored : null;
  } catch {
    return null; // storage refused or garbled: the starting files
  }
}

function writeStored(key, value) {
  try {
    if (value) localStorage.setItem(key, JSON.stringify(value));
    else localStorage.removeItem(key);
  } catch {
    // A full or refused storage: the work stays in the page, only not past a reload.
  }
}

// The lesson by its folder's name ("02-transform") or its subject ("transform").
export function findLesson(lessons, wanted) {
  return lessons.find((lesson) => lesson.name === wanted)
    || lessons.find((lesson) => lesson.name.replace(/^\d+-/, '') === wanted) || null;
}

// A PNG as RGBA bytes, decoded by the browser exactly as stored: no colour management, no
// premultiplied alpha.
async function decodePng(blob) {
  const bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return context.getImageData(0, 0, canvas.width, canvas.height);
}

function copyIntoHeap(gallery, bytes) {
  const pointer = gallery._malloc(bytes.length);
  gallery.HEAPU8.set(bytes, pointer);
  return pointer;
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

export async function startLesson({ gallery, entry, editors, say, ui }) {
  const name = entry.name;
  const folder = `/lessons/${name}`;
  const starting = {}; // the lesson's own files, by name

  // Into the in-memory file system, as the lesson's folder is on the desktop.
  const pictures = {};
  await Promise.all(entry.files.map(async (file) => {
    const response = await fetch(`lessons/${name}/${file}`);
    if (!response.ok) throw new Error(`lessons/${name}/${file}: ${response.status} ${response.statusText}`);
    if (file.endsWith('.png')) {
      pictures[file] = await response.blob();
      return;
    }
    const text = await response.text();
    starting[file] = text;
    gallery.FS.mkdirTree(`${folder}/${file}`.replace(/\/[^/]*$/, ''));
    gallery.FS.writeFile(`${folder}/${file}`, text);
  }));

  if (!gallery._velaro_start()) {
    say('This browser gives the page no WebGL2 context: nothing can be drawn.');
    return;
  }
  const gl = ui.canvas.getContext('webgl2'); // the gallery's own context
  if (!gallery.ccall('velaro_lesson_open', 'number', ['string'], [folder])) {
    say(`The lesson ${name} could not be read: ${ui.lastError()}`);
    return;
  }
  const lesson = JSON.parse(gallery.UTF8ToString(gallery._velaro_lesson_describe()));

  document.title = `${lesson.title} — velaro lesson`;
  document.body.classList.add('lesson-mode');
  ui.lessonSection.hidden = false;
  ui.lessonText.innerHTML = markdownToHtml(lesson.text);

  for (const file of Object.keys(pictures)) {
    const view = Number(/reference\/view-(\d+)\.png$/.exec(file)?.[1]) - 1;
    if (!(view >= 0 && view < lesson.views.length)) continue;
    const image = await decodePng(pictures[file]);
    const pointer = copyIntoHeap(gallery, image.data);
    if (!gallery._velaro_lesson_set_reference(view, pointer, image.width, image.height)) {
      say(`${file} does not fit its view: ${ui.lastError()}`);
    }
    gallery._free(pointer);
  }

  // --- the learner's work: the editors, kept per lesson -------------------------------
  const startingWork = { vertex: starting[lesson.vertexFile] ?? '', fragment: starting[lesson.fragmentFile] ?? '' };
  let work = readStored(workKey(name)) || { ...startingWork };
  let undo = readStored(undoKey(name));

  function writeFiles() {
    gallery.FS.writeFile(lesson.vertexFile, work.vertex);
    gallery.FS.writeFile(lesson.fragmentFile, work.fragment);
  }

  function showWork() {
    editors[0].show(lesson.vertexFile, work.vertex);
    editors[1].show(lesson.fragmentFile, work.fragment);
  }

  function showUndo() {
    ui.undo.hidden = !undo;
  }

  // --- the views: results, the picture shown ------------------------------------------
  const results = lesson.views.map(() => null); // the last check of each view, or null
  let viewShown = 0;
  let shown = 0;
  let dividerX = Math.floor(lesson.views[0].width / 2);
  let flickerOnReference = false;
  let stoppedAt = -1; // the view whose render lost the context; -1 for none
  let rendering = -1; // the view being rendered now
  let checking = false;
  let builtNow = false; // the editors' text is the program checked

  const shownCount = gallery._velaro_lesson_shown_count();
  for (let i = 0; i < shownCount; ++i) {
    const label = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'shown';
    radio.value = String(i);
    radio.checked = i === shown;
    radio.addEventListener('change', () => { shown = i; drawPicture(); });
    label.append(radio, ` ${gallery.UTF8ToString(gallery._velaro_lesson_shown_name(i))}`);
    ui.shownChoice.append(label);
  }

  const rows = lesson.views.map((view, index) => {
    const row = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `View ${index + 1}`;
    button.addEventListener('click', () => showView(index));
    const result = document.createElement('span');
    result.className = 'result';
    row.append(button, result);
    ui.viewList.append(row);
    return { row, button, result };
  });

  function showResults() {
    rows.forEach(({ row, button, result }, index) => {
      const check = results[index];
      button.setAttribute('aria-pressed', String(index === viewShown));
      row.className = !check ? '' : check.passed ? 'pass' : 'fail';
      if (index === stoppedAt) result.textContent = 'stopped the graphics';
      else if (!check) result.textContent = 'not checked';
      else if (check.problem) result.textContent = check.problem;
      else result.textContent = `${check.passed ? 'pass' : 'fail'}, score ${check.score.toFixed(4)}`;
    });
  }

  function drawPicture() {
    const canvas = ui.picture;
    const pointer = gallery._velaro_lesson_picture(viewShown, shown, dividerX, flickerOnReference ? 1 : 0);
    const width = gallery._velaro_picture_width();
    const height = gallery._velaro_picture_height();
    if (!pointer) {
      canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
      return;
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const rgb = gallery.HEAPU8.subarray(pointer, pointer + width * height * 3);
    const image = new ImageData(width, height);
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      image.data[j] = rgb[i];
      image.data[j + 1] = rgb[i + 1];
      image.data[j + 2] = rgb[i + 2];
      image.data[j + 3] = 255;
    }
    canvas.getContext('2d').putImageData(image, 0, 0);
  }

  function showView(index) {
    viewShown = index;
    dividerX = Math.floor(lesson.views[index].width / 2);
    showResults();
    if (!results[index] && stoppedAt < 0 && !gl.isContextLost()) checkViews([index]);
    else drawPicture();
  }

  function stopped(view) {
    stoppedAt = view;
    const message = `View ${view + 1} stopped the graphics (the shader did not finish). Your text is kept; the page builds it again after your next edit.`;
    ui.summary.textContent = message;
    say(message);
    showResults();
  }

  // Renders and compares the views, one a frame, so that the page stays live and a lost
  // context is seen at the view that lost it.
  async function checkViews(list) {
    if (checking) return false;
    checking = true;
    ui.check.disabled = true;
    try {
      for (const view of list) {
        if (gl.isContextLost() || stoppedAt >= 0) return false;
        rendering = view;
        const begun = performance.now();
        const text = gallery.UTF8ToString(gallery._velaro_lesson_check(view));
        const ms = performance.now() - begun;
        rendering = -1;
        if (gl.isContextLost()) {
          stopped(view);
          return false;
        }
        results[view] = { ...JSON.parse(text), ms };
        if (view === viewShown) drawPicture();
        showResults();
        if (list.length > 1) await nextFrame();
      }
      return true;
    } finally {
      rendering = -1;
      checking = false;
      ui.check.disabled = false;
      if (buildAfterCheck) {
        buildAfterCheck = false;
        setTimeout(build, 0);
      }
    }
  }

  async function checkAll() {
    if (!builtNow) {
      // The last good program is not what the editors say: a check of it would mislead.
      ui.summary.textContent = 'Your shaders do not build: the check needs them built (see the messages below the editors).';
      ui.summary.className = 'fail';
      return;
    }
    ui.summary.textContent = 'Checking…';
    ui.summary.className = '';
    const all = lesson.views.map((_, index) => index);
    if (!await checkViews(all)) {
      if (stoppedAt < 0) ui.summary.textContent = 'The check did not finish: the graphics were lost.';
      return;
    }
    const passed = results.filter((result) => result && result.passed).length;
    ui.summary.textContent = passed === results.length
      ? `Every view passes (${passed} of ${results.length}).`
      : `${passed} of ${results.length} views pass.`;
    ui.summary.className = passed === results.length ? 'pass' : 'fail';
  }

  // --- building ------------------------------------------------------------------------
  let buildAfterCheck = false;
  function build() {
    if (checking) { // a check in progress finishes with the program it began with
      buildAfterCheck = true;
      return false;
    }
    writeFiles();
    stoppedAt = -1;
    const built = ui.quietly(() => gallery._velaro_lesson_build());
    builtNow = built;
    const diagnostics = JSON.parse(gallery.UTF8ToString(gallery._velaro_shader_diagnostics()));
    ui.showDiagnostics(built, diagnostics);
    results.fill(null);
    ui.summary.textContent = '';
    ui.summary.className = '';
    showResults();
    if (built) checkViews([viewShown]);
    return built;
  }

  let rebuildTimer = 0;
  editors.forEach((editor, stage) => {
    editor.onInput(() => { // an edit over a shader's size never comes: the editor refuses it
      const key = stage === 0 ? 'vertex' : 'fragment';
      work[key] = editor.value;
      writeStored(workKey(name), work);
      ui.showDiagnostics(true, [], 'building after a pause in typing…');
      builtNow = false;
      clearTimeout(rebuildTimer);
      if (!gl.isContextLost()) rebuildTimer = setTimeout(build, kRebuildPauseMs);
    });
  });

  ui.reset.addEventListener('click', () => {
    undo = { ...work };
    writeStored(undoKey(name), undo);
    work = { ...startingWork };
    writeStored(workKey(name), work);
    showWork();
    showUndo();
    clearTimeout(rebuildTimer);
    build();
    say('The shaders are the lesson\'s starting files again: "Undo reset" brings your work back.');
  });
  ui.undo.addEventListener('click', () => {
    if (!undo) return;
    work = undo;
    undo = null;
    writeStored(workKey(name), work);
    writeStored(undoKey(name), null);
    showWork();
    showUndo();
    clearTimeout(rebuildTimer);
    build();
    say('Your work is back.');
  });
  ui.check.addEventListener('click', checkAll);

  // The slide's divider follows the pointer over the picture, pressed or not.
  ui.picture.addEventListener('pointermove', (event) => {
    if (shown !== kShownSlide) return;
    const box = ui.picture.getBoundingClientRect();
    const width = lesson.views[viewShown].width;
    dividerX = Math.max(0, Math.min(width, Math.round(((event.clientX - box.left) / box.width) * width)));
    drawPicture();
  });
  setInterval(() => {
    if (shown !== kShownFlicker) return;
    flickerOnReference = !flickerOnReference;
    drawPicture();
  }, gallery._velaro_lesson_flicker_period_ms());

  // --- a lost context: the learner's text stays; the view that stopped it is named ----
  ui.canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault(); // asks the browser to give it back
    if (rendering >= 0 && stoppedAt < 0) stopped(rendering);
    else if (stoppedAt < 0) say('The WebGL context was lost: waiting for the browser to give it back.');
  });
  ui.canvas.addEventListener('webglcontextrestored', () => {
    gallery._velaro_lesson_context_restored();
    builtNow = false;
    results.fill(null);
    showResults();
    if (stoppedAt >= 0) {
      // Not built again: the same shader would stop the graphics again.
      ui.showDiagnostics(false, [], `not built: view ${stoppedAt + 1} stopped the graphics; an edit builds again`);
      drawPicture();
      return;
    }
    build();
    say('The WebGL context was restored: your shaders are built anew.');
  });

  showWork();
  showUndo();
  build();
  // For the tests and the benchmark: the results as shown, and the check as the button runs it.
  window.velaroLesson = { results: () => results.slice(), check: checkAll };
}
