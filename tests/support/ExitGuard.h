#pragma once

namespace velaro::test {

// From the first test to the last, a call of exit or quick_exit ends the process with
// status 1 and says which test was running: a test whose code under test ends the process,
// even with status 0, fails instead of passing unseen. Death tests' child processes are left
// alone, so EXPECT_EXIT still sees the status the code gave. Call it after
// InitGoogleTest.
void installExitGuard();

}  // namespace velaro::test
