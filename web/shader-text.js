// What the page knows of shader text on its own: the size a file may have, and the
// compiler's log read as messages by line. Pure, for node:test.

export const kMaxShaderBytes = 1024 * 1024; // as the desktop gallery's limit on a file

// The size of text as a file: UTF-8 bytes, not the UTF-16 units of text.length.
export function byteLength(text) {
  return new TextEncoder().encode(text).length;
}

// A sentence when text is too large to be a shader file, else ''.
export function oversize(file, text) {
  const bytes = byteLength(text);
  if (bytes <= kMaxShaderBytes) return '';
  return `Not taken: ${file} would be ${bytes} bytes, over the 1 MiB a shader may have. The editor keeps its text from before.`;
}

// ANGLE's and the desktop drivers' ways of naming an error's line: "ERROR: 0:25: message"
// and Mesa's "0:25(7): error: message".
const kErrorPatterns = [/^ERROR: \d+:(\d+): (.*)$/, /^\d+:(\d+)\(\d+\): error: (.*)$/];

// What may end a line of GLSL: a statement, a block, a list going on, a directive or a
// comment. A line ending otherwise before a syntax error is likely where a ';' is missing.
function endsComplete(line) {
  const code = line.replace(/\/\/.*$/, '').trim();
  return code === '' || /[;{},(]$/.test(code) || code.startsWith('#') || code.endsWith('*/');
}

// The errors in a compiler's log, one per line of the source at most (the first message on
// it), in the order of their lines: [{ line, message }]. With the source text, a syntax error
// right after a line that does not end a statement gets a hint at that line: the compiler
// only notices a missing ';' at the next token.
export function failingLines(log, source = '') {
  const byLine = new Map();
  for (const text of log.split('\n')) {
    for (const pattern of kErrorPatterns) {
      const match = pattern.exec(text.trim());
      if (!match) continue;
      const line = Number(match[1]);
      if (line > 0 && !byLine.has(line)) byLine.set(line, match[2].trim());
      break;
    }
  }
  const lines = source.split('\n');
  return [...byLine.entries()].sort((a, b) => a[0] - b[0]).map(([line, message]) => {
    let before = line - 2; // the previous line, from 0
    while (before >= 0 && (lines[before] ?? '').trim() === '') --before;
    if (/syntax error/.test(message) && before >= 0 && !endsComplete(lines[before])) {
      return { line, message: `${message} (is a ';' missing at the end of line ${before + 1}?)` };
    }
    return { line, message };
  });
}

// A link fails whenever a stage did not compile, and says so in words that only confuse
// ("must contain objects to form both a vertex and fragment shader"): with a compile error
// in the list, the link's own is left out. A link diagnostic names both files.
export function withoutFollowOnLinkErrors(diagnostics) {
  const isLink = (diagnostic) => diagnostic.file.includes(' and ');
  if (!diagnostics.some((diagnostic) => !isLink(diagnostic))) return diagnostics;
  return diagnostics.filter((diagnostic) => !isLink(diagnostic));
}

// A line of the gallery's stderr that follows a failed compile and adds nothing to it.
export function isFollowOnLinkLine(line) {
  return /failed to link|must contain objects to form both|(Vertex|Fragment) shader is not compiled/i.test(line);
}
