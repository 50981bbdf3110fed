// The address read at the start and written after each change, as a table of what the
// learner does and the address that must follow.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readAddress, writeAddress } from '../../../web/address.js';

const kScenes = ['mobile', 'car', 'robot', 'solar', 'triangle', 'circle', 'quad', 'cube',
  'sphere', 'cylinder', 'torus', 'parallelepiped', 'sa', 'lights'];

test('each scene by its name, the first and the last too', () => {
  kScenes.forEach((name, index) => {
    const read = readAddress(`?scene=${name}`, kScenes);
    assert.equal(read.scene, index, name);
    assert.deepEqual(read.problems, [], name);
  });
});

test('what an address asks for, and what it refuses', () => {
  const cases = [
    ['', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: [] }],
    ['?scene=solar&view=lit&time=1672&paused=1', { scene: 3, view: 1, timeMs: 1672, paused: true, size: 0, refused: [] }],
    ['?view=filled', { scene: 0, view: 1, timeMs: null, paused: false, size: 0, refused: [] }], // an older link's word
    ['?view=normals&time=0&paused=0&size=16', { scene: 0, view: 2, timeMs: 0, paused: false, size: 16, refused: [] }],
    ['?time=3600000&size=4096', { scene: 0, view: 0, timeMs: 3600000, paused: false, size: 4096, refused: [] }],
    ['?scene=nosuch&view=wire', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: ['scene', 'view'] }],
    ['?time=abc&size=5&paused=yes', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: ['time', 'paused', 'size'] }],
    ['?time=3600001&size=4097', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: ['time', 'size'] }],
    ['?time=-5&size=64.5', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: ['time', 'size'] }],
    ['?time=1e3&size=0x40', { scene: 0, view: 0, timeMs: null, paused: false, size: 0, refused: ['time', 'size'] }],
  ];
  for (const [search, expected] of cases) {
    const { problems, ...read } = readAddress(search, kScenes);
    assert.deepEqual(read, expected, search);
    assert.deepEqual(problems.map((p) => p.about), expected.refused, search);
  }
  assert.match(readAddress('?scene=nosuch', kScenes).problems[0].text, /no scene "nosuch": showing mobile/);
});

// The page's state after each action, starting from an address; the address it writes.
test('the address after pausing, stepping, resuming, switching scenes and bad values', () => {
  const cases = [
    // [address at the start, what is shown after the action, the address written]
    ['?scene=solar&view=filled', { sceneName: 'solar', view: 1, timeMs: 1672, paused: true },
      '?scene=solar&view=lit&time=1672&paused=1'], // paused at 1.672 s
    ['?scene=solar&view=lit&time=1672&paused=1', { sceneName: 'solar', view: 1, timeMs: 1692, paused: true },
      '?scene=solar&view=lit&time=1692&paused=1'], // a step of 20 ms
    ['?scene=solar&view=lit&time=1692&paused=1', { sceneName: 'solar', view: 1, timeMs: 2100, paused: false },
      '?scene=solar&view=lit'], // resumed: no time, no pause
    ['?scene=solar&view=lit&time=1500&paused=1', { sceneName: 'car', view: 1, timeMs: 0, paused: true },
      '?scene=car&view=lit&time=0&paused=1'], // another scene: its own clock
    ['?scene=cube&size=128&view=outlines', { sceneName: 'cube', view: 0, timeMs: 0, paused: false },
      '?scene=cube&view=outlines&size=128'],
  ];
  for (const [search, shown, expected] of cases) assert.equal(writeAddress(search, shown), expected, search);

  const search = '?scene=nosuch&time=abc&size=5&paused=2&extra=kept';
  const { refused } = readAddress(search, kScenes);
  assert.equal(writeAddress(search, { sceneName: 'mobile', view: 0, timeMs: 40, paused: false }, refused),
    '?scene=mobile&view=outlines&extra=kept');
});
