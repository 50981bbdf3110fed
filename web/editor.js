// A shader editor: a plain textarea with a line-number gutter that can mark a line.

export const kMaxShaderBytes = 1024 * 1024; // as the desktop gallery's limit on a file

export class Editor {
  constructor(root) {
    this.root = root;
    this.text = root.querySelector('textarea');
    this.gutter = root.querySelector('.gutter');
    this.fileLabel = root.querySelector('.file');
    this.file = '';
    this.marked = 0; // the line marked as failing, 0 for none
    this.lineCount = 0;
    this.text.addEventListener('scroll', () => { this.gutter.scrollTop = this.text.scrollTop; });
    this.text.addEventListener('input', () => this.renumber());
  }

  show(file, text) {
    this.file = file;
    this.fileLabel.textContent = file;
    this.text.value = text;
    this.marked = 0;
    this.renumber();
  }

  get value() { return this.text.value; }

  set value(text) {
    this.text.value = text;
    this.renumber();
  }

  mark(line) {
    this.marked = line;
    this.renumber(true);
  }

  renumber(force = false) {
    const count = this.text.value.split('\n').length;
    if (!force && count === this.lineCount) return;
    this.lineCount = count;
    const lines = [];
    for (let i = 1; i <= count; ++i) {
      lines.push(i === this.marked ? `<span class="error" title="the compiler's line">${i}</span>` : `${i}`);
    }
    this.gutter.innerHTML = lines.join('\n') + '\n';
    this.gutter.scrollTop = this.text.scrollTop;
  }
}

export function byteLength(text) {
  return new TextEncoder().encode(text).length;
}

// An edit that makes the editor's text larger than a shader may be is undone: the editor
// gets previous back and say tells why. Returns whether the edit was refused.
export function refuseOversize(editor, previous, say) {
  const bytes = byteLength(editor.value);
  if (bytes <= kMaxShaderBytes) return false;
  editor.value = previous;
  say(`Not taken: ${editor.file} would be ${bytes} bytes, over the 1 MiB a shader may have. The editor keeps its text from before.`);
  return true;
}
