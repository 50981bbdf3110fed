// A long seek in slices, so that the page keeps answering while the scene replays its
// clock: an hour is 180,000 steps of 20 ms, far too many for one call. Pure logic; the page
// (app.js) does the calls and the waiting between slices.

export const kSceneStepMs = 20; // the simulated clock's step (gallery/SceneTime.h)
export const kMaxTimeMs = 3_600_000; // ?time='s limit, the desktop's --time's: one hour
export const kSliceBudgetMs = 25; // what one slice aims to take, well within a 100 ms pause
export const kFirstSliceSteps = 50; // one simulated second, before any slice was timed
const kMostGrowth = 2; // a slice at most this many times the last: a cheap one is no promise

// Where the slice after currentMs ends on the way to toMs: `steps` whole steps on, or toMs
// once it is that close. Slices that start at the seek's start and end on whole steps from
// it give the scene the same whole steps and the same last part as one seek would.
export function sliceEnd(currentMs, toMs, steps) {
  return Math.min(currentMs + steps * kSceneStepMs, toMs);
}

// How many steps the next slice takes, given that the last one of `steps` took tookMs: as
// many as fit in the budget at that pace, growing at most kMostGrowth-fold, one at least.
export function nextSteps(steps, tookMs, budgetMs = kSliceBudgetMs) {
  const most = steps * kMostGrowth;
  if (!(tookMs > 0)) return most;
  return Math.max(1, Math.min(most, Math.floor((steps * budgetMs) / tookMs)));
}

// The share of the way done, as the status line shows it: whole per cent, 100 only at the end.
export function progressPercent(fromMs, currentMs, toMs) {
  if (toMs <= fromMs || currentMs >= toMs) return 100;
  return Math.floor((100 * (currentMs - fromMs)) / (toMs - fromMs));
}
