// The shader editor proper, bundled with its CodeMirror packages into the site's
// code-editor.js at build time and loaded after the first frame (web/editor.js): GLSL in
// colour, line numbers, Tab and auto-indent, undo that spans a reset, and the compiler's
// failing lines marked with their messages beside them.
import { defaultKeymap, history, historyKeymap, indentWithTab, isolateHistory } from '@codemirror/commands';
import { bracketMatching, defaultHighlightStyle, indentOnInput, indentUnit, StreamLanguage,
  syntaxHighlighting } from '@codemirror/language';
import { clike } from '@codemirror/legacy-modes/mode/clike';
import { Annotation, EditorState, RangeSet, StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, GutterMarker, keymap, lineNumberMarkers, lineNumbers,
  WidgetType } from '@codemirror/view';

const words = (text) => Object.fromEntries(text.split(' ').map((word) => [word, true]));

// GLSL 3.30 and GLSL ES 3.00, as the gallery's shaders are written.
const glsl = StreamLanguage.define(clike({
  name: 'glsl',
  keywords: words('const uniform in out inout centroid flat smooth layout precision highp ' +
    'mediump lowp invariant break continue do for while if else switch case default discard ' +
    'return struct'),
  types: words('void bool int uint float vec2 vec3 vec4 bvec2 bvec3 bvec4 ivec2 ivec3 ivec4 ' +
    'uvec2 uvec3 uvec4 mat2 mat3 mat4 mat2x2 mat2x3 mat2x4 mat3x2 mat3x3 mat3x4 mat4x2 mat4x3 ' +
    'mat4x4 sampler2D sampler3D samplerCube sampler2DShadow sampler2DArray'),
  blockKeywords: words('for while do if else struct switch'),
  builtin: words('radians degrees sin cos tan asin acos atan pow exp log exp2 log2 sqrt ' +
    'inversesqrt abs sign floor ceil fract mod min max clamp mix step smoothstep length distance ' +
    'dot cross normalize faceforward reflect refract transpose inverse determinant ' +
    'matrixCompMult texture textureLod texelFetch dFdx dFdy fwidth'),
  atoms: words('true false gl_Position gl_PointSize gl_FragCoord gl_FrontFacing gl_FragDepth ' +
    'gl_VertexID gl_InstanceID'),
  indentSwitch: false,
  hooks: { '#': (stream) => { stream.skipToEnd(); return 'meta'; } },
}));

// What the page sets itself (a file shown, a reset): no edit of the learner's to report.
const fromPage = Annotation.define();

class MessageWidget extends WidgetType {
  constructor(message) {
    super();
    this.message = message;
  }

  eq(other) { return other.message === this.message; }

  toDOM() {
    const note = document.createElement('span');
    note.className = 'cm-failing-message';
    note.textContent = this.message;
    return note;
  }
}

class FailingNumber extends GutterMarker {
  get elementClass() { return 'cm-failing-number'; }
}
const failingNumber = new FailingNumber();

// The failing lines, [{ line, message }]: a red line, its number marked, the message at its
// end. Lines past the end of the text are left out.
const setFailing = StateEffect.define();

function failingMarks(doc, failing) {
  const lines = [];
  const numbers = [];
  for (const { line, message } of failing) {
    if (line < 1 || line > doc.lines) continue;
    const at = doc.line(line);
    lines.push(Decoration.line({ class: 'cm-failing-line' }).range(at.from));
    lines.push(Decoration.widget({ widget: new MessageWidget(message), side: 1 }).range(at.to));
    numbers.push(failingNumber.range(at.from));
  }
  return { lines: Decoration.set(lines, true), numbers: RangeSet.of(numbers, true) };
}

const failingField = StateField.define({
  create: () => ({ lines: Decoration.none, numbers: RangeSet.empty }),
  update(marks, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(setFailing)) return failingMarks(transaction.state.doc, effect.value);
    }
    // An edit carries the marks along with their text until the next build says anew.
    if (!transaction.docChanged) return marks;
    return { lines: marks.lines.map(transaction.changes), numbers: marks.numbers.map(transaction.changes) };
  },
  provide: (field) => [
    EditorView.decorations.from(field, (marks) => marks.lines),
    lineNumberMarkers.from(field, (marks) => marks.numbers),
  ],
});

// An editor in parent, named label for assistive technology. check(text) returns why a text
// may not be taken ('' when it may): such an edit is not made, and refused(why) hears of it.
// edited(text) follows each edit of the learner's, undo and redo included.
export function createCodeView({ parent, label, text, check, refused, edited }) {
  const extensions = [
    lineNumbers(),
    history(),
    indentOnInput(),
    bracketMatching(),
    indentUnit.of('    '),
    EditorState.tabSize.of(4),
    glsl,
    syntaxHighlighting(defaultHighlightStyle, { fallback: true }),
    // Tab indents; Esc then Tab leaves the editor, as CodeMirror has it.
    keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
    failingField,
    // In the tab order as it is, said outright, so that checkers see the scroller's text as
    // reachable by the keyboard.
    EditorView.contentAttributes.of({ 'aria-label': label, tabindex: '0' }),
    EditorState.transactionFilter.of((transaction) => {
      if (!transaction.docChanged) return transaction;
      const why = check(transaction.newDoc.toString());
      if (!why) return transaction;
      queueMicrotask(() => refused(why));
      return [];
    }),
    EditorView.updateListener.of((update) => {
      if (!update.docChanged) return;
      if (update.transactions.some((transaction) => transaction.annotation(fromPage))) return;
      edited(update.state.doc.toString());
    }),
  ];
  const view = new EditorView({ parent, state: EditorState.create({ doc: text, extensions }) });
  const states = new Map(); // by file: each keeps its own undo history across switches

  return {
    view,
    get text() { return view.state.doc.toString(); },
    focus() { view.focus(); },
    // Shows file: with the history it had when last shown if its text is still text, else
    // anew.
    show(shownFile, file, shownText) {
      if (shownFile) states.set(shownFile, view.state);
      const kept = states.get(file);
      view.setState(kept && kept.doc.toString() === shownText
        ? kept : EditorState.create({ doc: shownText, extensions }));
    },
    // The whole text replaced as one step of the history, so that undo brings back what was;
    // a step of its own even right after typing, which the history would otherwise join to it.
    replace(newText) {
      if (newText === view.state.doc.toString()) return;
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: newText },
        annotations: [fromPage.of(true), isolateHistory.of('full')], filter: false });
    },
    mark(failing) {
      view.dispatch({ effects: setFailing.of(failing) });
    },
  };
}
