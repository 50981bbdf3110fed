// The pace of building while the learner types: a build after a short pause in typing, so
// that the picture follows soon; a failed build said only after a longer pause, so that the
// half-typed word between two keys never flashes red. Until then the last good picture
// stays and the failure waits. Pure but for the timers, for node:test's fake ones.

export const kBuildPauseMs = 300;
export const kFailurePauseMs = 1200;

// build() returns true when the program built; showFailure() tells of the last failed build;
// quiet() is called when a failure is held back (to say "typing…"). edited() starts the
// waits again after each key; now() builds at once, as a Reset or an undo wants.
export function buildWhileTyping({ build, showFailure, quiet = () => {},
  buildPauseMs = kBuildPauseMs, failurePauseMs = kFailurePauseMs }) {
  let buildTimer = 0;
  let failureTimer = 0;

  function cancel() {
    clearTimeout(buildTimer);
    clearTimeout(failureTimer);
    buildTimer = 0;
    failureTimer = 0;
  }

  function buildNow(sayFailure) {
    cancel();
    if (build()) return true;
    if (sayFailure) showFailure();
    else failureTimer = setTimeout(() => { failureTimer = 0; showFailure(); }, Math.max(0, failurePauseMs - buildPauseMs));
    return false;
  }

  return {
    edited() {
      const failureWaiting = failureTimer !== 0;
      cancel();
      if (failureWaiting) quiet();
      buildTimer = setTimeout(() => { buildTimer = 0; if (!buildNow(false)) quiet(); }, buildPauseMs);
    },
    now: () => buildNow(true),
    cancel,
  };
}
