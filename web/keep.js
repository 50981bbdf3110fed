// The learner's edits of the gallery's shader files, kept in the browser per file so that a
// reload brings them back. A file edited back to its original is forgotten. Storage may be
// refused (private windows, a full quota): then the work stays in the page only.

const keyFor = (file) => `velaro-shader:${file}`;

export function keptEdit(storage, file) {
  try {
    return storage.getItem(keyFor(file));
  } catch {
    return null;
  }
}

// Returns whether the browser took it.
export function keepEdit(storage, file, text, original) {
  try {
    if (text === original) storage.removeItem(keyFor(file));
    else storage.setItem(keyFor(file), text);
    return true;
  } catch {
    return false;
  }
}

// The files of names that have a kept edit differing from their original: { file: text }.
export function keptEdits(storage, originals) {
  const kept = {};
  for (const [file, original] of Object.entries(originals)) {
    const text = keptEdit(storage, file);
    if (text !== null && text !== original) kept[file] = text;
  }
  return kept;
}
