// The build's pace while typing, on node:test's fake clock.
import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import { buildWhileTyping } from '../../../web/typing.js';

function pace(builds) {
  const seen = { builds: 0, failuresShown: 0, quiet: 0 };
  const typing = buildWhileTyping({
    build: () => builds[seen.builds++] ?? true,
    showFailure: () => { ++seen.failuresShown; },
    quiet: () => { ++seen.quiet; },
    buildPauseMs: 300,
    failurePauseMs: 1200,
  });
  return { typing, seen };
}

test('five keys 50 ms apart give one build, 300 ms after the last', () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const { typing, seen } = pace([]);
    for (let key = 0; key < 5; ++key) {
      typing.edited();
      mock.timers.tick(50);
    }
    assert.equal(seen.builds, 0);
    mock.timers.tick(249);
    assert.equal(seen.builds, 0);
    mock.timers.tick(1);
    assert.equal(seen.builds, 1);
    mock.timers.tick(5000);
    assert.equal(seen.builds, 1);
  } finally {
    mock.timers.reset();
  }
});

test('a failed build is said only once typing has paused; a key in between holds it back', () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const { typing, seen } = pace([false, false, true]);
    typing.edited();
    mock.timers.tick(300); // built, failed: quiet for now
    assert.deepEqual(seen, { builds: 1, failuresShown: 0, quiet: 1 });
    mock.timers.tick(500);
    typing.edited(); // typing again before the failure was said
    mock.timers.tick(300);
    assert.equal(seen.builds, 2);
    mock.timers.tick(899);
    assert.equal(seen.failuresShown, 0);
    mock.timers.tick(1); // 1200 ms after the last key
    assert.equal(seen.failuresShown, 1);
    typing.edited();
    mock.timers.tick(5000); // this one builds: nothing to say
    assert.deepEqual({ builds: seen.builds, failuresShown: seen.failuresShown }, { builds: 3, failuresShown: 1 });
  } finally {
    mock.timers.reset();
  }
});

test('a build now says its failure at once and drops the one that was waiting', () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const { typing, seen } = pace([false]);
    typing.edited();
    mock.timers.tick(100);
    assert.equal(typing.now(), false);
    assert.equal(seen.failuresShown, 1);
    mock.timers.tick(5000);
    assert.deepEqual({ builds: seen.builds, failuresShown: seen.failuresShown }, { builds: 1, failuresShown: 1 });
  } finally {
    mock.timers.reset();
  }
});
