// Edits kept in the browser's storage per file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { keepEdit, keptEdits } from '../../../web/keep.js';

function storage() {
  const items = new Map();
  return {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => { items.set(key, String(value)); },
    removeItem: (key) => { items.delete(key); },
    items,
  };
}

test('an edit is kept per file; one edited back to the file is forgotten', () => {
  const kept = storage();
  const originals = { 'a.vert': 'A', 'a.frag': 'F' };
  assert.ok(keepEdit(kept, 'a.frag', 'F2', 'F'));
  assert.ok(keepEdit(kept, 'a.vert', 'A', 'A'));
  assert.deepEqual(keptEdits(kept, originals), { 'a.frag': 'F2' });
  keepEdit(kept, 'a.frag', 'F', 'F');
  assert.deepEqual(keptEdits(kept, originals), {});
  assert.equal(kept.items.size, 0);
});

test('a storage that refuses loses nothing in the page and says so', () => {
  const refusing = { getItem() { throw new Error('denied'); }, setItem() { throw new Error('quota'); }, removeItem() {} };
  assert.equal(keepEdit(refusing, 'a.frag', 'x', 'y'), false);
  assert.deepEqual(keptEdits(refusing, { 'a.frag': 'y' }), {});
});
