// The long seek's slices (web/seek.js): node --test tests/web/unit/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kMaxTimeMs, nextSteps, progressPercent, sliceEnd } from '../../../web/seek.js';

// What the scene is given by one seek from a to b, as the desktop's seek does it: whole
// 20 ms steps, then what is left.
function updatesOfOneSeek(a, b) {
  const span = b - a;
  const updates = Array(Math.floor(span / 20)).fill(20);
  if (span % 20 !== 0) updates.push(span % 20);
  return updates;
}

// Seeks from `from` to `to` slice by slice, the slice's size changing as given: the ends
// reached and every update the scene was given on the way.
function sliced(from, to, stepsOfSlice) {
  const ends = [];
  const updates = [];
  let now = from;
  for (let slice = 0; now < to; ++slice) {
    const steps = stepsOfSlice(slice);
    const end = sliceEnd(now, to, steps);
    assert.ok(end > now, `slice ${slice} from ${now} moves on`);
    assert.ok(end - now <= steps * 20, `slice ${slice} takes at most ${steps} steps`);
    updates.push(...updatesOfOneSeek(now, end));
    ends.push(end);
    now = end;
  }
  return { ends, updates };
}

test('a sliced seek lands on the time and gives the scene what one seek would', () => {
  const cases = [
    { from: 0, to: kMaxTimeMs, steps: () => 5000 },
    { from: 0, to: 1510, steps: () => 7 },            // ends off the grid
    { from: 1510, to: 5003, steps: (i) => 1 + i * 3 }, // from off the grid, growing slices
    { from: 0, to: 7, steps: () => 50 },               // less than a step
    { from: 0, to: 40, steps: () => 1 },
  ];
  for (const { from, to, steps } of cases) {
    const { ends, updates } = sliced(from, to, steps);
    assert.equal(ends.at(-1), to, `${from} to ${to}`);
    assert.deepEqual(updates, updatesOfOneSeek(from, to), `${from} to ${to}`);
  }
  assert.deepEqual(sliced(0, 1510, () => 25).ends, [500, 1000, 1500, 1510]);
  assert.deepEqual(sliced(1510, 1600, () => 2).ends, [1550, 1590, 1600]);
});

test('the next slice fits the budget at the last one\'s pace, growing by 2 at most', () => {
  for (const [steps, took, budget, expected] of [
    [50, 100, 40, 20],   // too slow: fewer
    [100, 41, 40, 97],
    [50, 30, 40, 66],    // fast: as many as fit
    [50, 1, 40, 100],    // faster still: no more than 2-fold
    [50, 0, 40, 100],    // too fast to time
    [1, 1000, 40, 1],    // one step at least
  ]) {
    assert.equal(nextSteps(steps, took, budget), expected, `${steps} steps in ${took} ms`);
  }
});

test('progress is whole per cent, 100 only at the end', () => {
  for (const [from, now, to, expected] of [
    [0, 0, 1000, 0], [0, 500, 1000, 50], [0, 999, 1000, 99], [1000, 1999, 2000, 99],
    [0, 1000, 1000, 100], [500, 500, 500, 100],
  ]) {
    assert.equal(progressPercent(from, now, to), expected, `${now} of ${from}..${to}`);
  }
});
