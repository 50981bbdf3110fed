// The shader's size in bytes, and the compiler's log as messages by line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { byteLength, failingLines, oversize, withoutFollowOnLinkErrors } from '../../../web/shader-text.js';

test('the 1 MiB limit counts UTF-8 bytes', () => {
  // 600,000 é are 600,000 UTF-16 units but 1,200,000 bytes.
  assert.equal(byteLength('é'.repeat(600000)), 1200000);
  assert.match(oversize('a.frag', 'é'.repeat(600000)), /a\.frag would be 1200000 bytes, over the 1 MiB/);
  assert.equal(oversize('a.frag', 'x'.repeat(1024 * 1024)), '');
  assert.match(oversize('a.frag', 'x'.repeat(1024 * 1024 + 1)), /1048577 bytes/);
  assert.equal(byteLength('🙂'), 4);
});

test('the failing lines of a log, first message each, in line order', () => {
  const log = [
    "ERROR: 0:15: 'this' : syntax error",
    "ERROR: 0:15: 'is' : undeclared identifier",
    "WARNING: 0:3: 'x' : unused",
    "ERROR: 0:4: 'vec5' : no matching overloaded function found",
    '0:9(12): error: `foo\' undeclared',
    'ERROR: 2 compilation errors.  No code generated.',
  ].join('\n');
  assert.deepEqual(failingLines(log), [
    { line: 4, message: "'vec5' : no matching overloaded function found" },
    { line: 9, message: '`foo\' undeclared' },
    { line: 15, message: "'this' : syntax error" },
  ]);
  assert.deepEqual(failingLines(''), []);
});

test('a syntax error after a line that ends no statement hints at the missing semicolon', () => {
  const source = ['#version 330 core', 'out vec4 c;', 'void main() {', '  float a = 1.0', '', '  c = vec4(a);', '}'].join('\n');
  assert.deepEqual(failingLines("ERROR: 0:6: 'c' : syntax error", source),
    [{ line: 6, message: "'c' : syntax error (is a ';' missing at the end of line 4?)" }]);
  // After a complete statement, no hint.
  const fine = source.replace('1.0', '1.0;').replace('c = vec4(a);', 'c = vec4(a) oops;');
  assert.deepEqual(failingLines("ERROR: 0:6: 'oops' : syntax error", fine), [{ line: 6, message: "'oops' : syntax error" }]);
});

test('the link error that follows a compile error is left out, and kept alone', () => {
  const compile = { file: 'a.frag', line: 3, message: 'syntax error', log: '' };
  const link = { file: 'a.vert and a.frag', line: 0, message: 'must contain objects to form both', log: '' };
  assert.deepEqual(withoutFollowOnLinkErrors([compile, link]), [compile]);
  assert.deepEqual(withoutFollowOnLinkErrors([link]), [link]);
});
