// A shader editor: at first the page's plain textarea with a line-number gutter, so that the
// first frame waits for nothing more; then, once the bundled code editor (code-editor.js,
// from web/bundle/) has loaded, that editor in its place with the same text. Either way an
// edit that would make the file larger than a shader may be is not taken.
import { oversize } from './shader-text.js';

export { kMaxShaderBytes, byteLength } from './shader-text.js';

export class Editor {
  // root: the editor's element, with its textarea, gutter and file name; label names the
  // editor for assistive technology ("Vertex shader").
  constructor(root, label) {
    this.root = root;
    this.label = label;
    this.textarea = root.querySelector('textarea');
    this.gutter = root.querySelector('.gutter');
    this.fileLabel = root.querySelector('.file');
    this.textarea.setAttribute('aria-label', label);
    this.file = '';
    this.code = null; // the code editor, once loaded
    this.previous = ''; // the textarea's last text taken
    this.failing = []; // [{ line, message }] as last marked
    this.lineCount = 0;
    this.editedListeners = [];
    this.refusedListeners = [];
    this.textarea.addEventListener('scroll', () => { this.gutter.scrollTop = this.textarea.scrollTop; });
    this.textarea.addEventListener('input', () => {
      const why = oversize(this.file, this.textarea.value);
      if (why) {
        this.textarea.value = this.previous;
        this.refused(why);
        return;
      }
      this.previous = this.textarea.value;
      this.renumber();
      this.edited();
    });
  }

  // fn() after each edit of the learner's (not after show or a set value).
  onInput(fn) { this.editedListeners.push(fn); }
  // fn(sentence) when an edit was not taken, and why.
  onRefused(fn) { this.refusedListeners.push(fn); }
  edited() { for (const fn of this.editedListeners) fn(); }
  refused(why) { for (const fn of this.refusedListeners) fn(why); }

  get loaded() { return this.code !== null; }

  show(file, text) {
    const shown = this.file;
    this.file = file;
    this.fileLabel.textContent = file;
    this.failing = [];
    if (this.code) {
      this.code.show(shown, file, text);
      return;
    }
    this.textarea.value = text;
    this.previous = text;
    this.renumber(true);
  }

  get value() { return this.code ? this.code.text : this.textarea.value; }

  // Replaces the whole text; in the code editor, as one step that undo takes back.
  set value(text) {
    if (this.code) {
      this.code.replace(text);
      return;
    }
    this.textarea.value = text;
    this.previous = text;
    this.renumber();
  }

  focus() {
    if (this.code) this.code.focus();
    else this.textarea.focus();
  }

  // The compiler's failing lines, [{ line, message }], or [] for none.
  mark(failing) {
    this.failing = failing;
    if (this.code) this.code.mark(failing);
    else this.renumber(true);
  }

  // The code editor in the textarea's place, with the text, file and marks as they are.
  upgrade({ createCodeView }) {
    if (this.code) return;
    const box = this.textarea.parentElement;
    this.code = createCodeView({
      parent: box,
      label: this.label,
      text: this.textarea.value,
      check: (text) => oversize(this.file, text),
      refused: (why) => this.refused(why),
      edited: () => this.edited(),
    });
    this.textarea.hidden = true;
    this.gutter.hidden = true;
    box.classList.add('loaded');
    this.code.mark(this.failing);
  }

  renumber(force = false) {
    const count = this.textarea.value.split('\n').length;
    if (!force && count === this.lineCount) return;
    this.lineCount = count;
    const failingLines = new Set(this.failing.map((failing) => failing.line));
    const lines = [];
    for (let i = 1; i <= count; ++i) {
      lines.push(failingLines.has(i) ? `<span class="error" title="the compiler's line">${i}</span>` : `${i}`);
    }
    this.gutter.innerHTML = `${lines.join('\n')}\n`;
    this.gutter.scrollTop = this.textarea.scrollTop;
  }
}

// The code editor's module, loaded once: after the first frame, so that the picture comes
// first. Null when it cannot be loaded (the textareas stay).
let codeEditor = null;
export function loadCodeEditor() {
  codeEditor ??= import('./code-editor.js').catch((error) => {
    console.warn(`The code editor did not load (${error.message}): the plain editors stay.`);
    return null;
  });
  return codeEditor;
}
