/*
 * Turns any exit or quick_exit during a test run into a failure with status 1 that names the
 * running test. A GoogleTest listener keeps two globals current as tests start and end, and the
 * exit handlers read them.
 */
#include "tests/support/ExitGuard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velaro::test {

namespace {

bool g_testsRunning = false;  // from the first test's start to the last one's end
std::string g_currentTest;    // "Suite.Name", empty between tests

void failOnUnexpectedExit() {
    // OnTestProgramEnd clears the flag, so main's own return after RUN_ALL_TESTS passes through
    // untouched. A death test's child returns here as well, so EXPECT_EXIT still sees the status
    // its code gave.
    if (!g_testsRunning || testing::internal::InDeathTestChild()) return;
    std::fflush(stdout);
    if (g_currentTest.empty()) {
        std::fprintf(stderr, "\nThe process was ended by exit between tests: a failure.\n");
    } else {
        std::fprintf(stderr, "\n%s ended the process by exit: a failure.\n", g_currentTest.c_str());
    }
    std::fflush(stderr);
    // _exit, unlike exit, runs no further handlers or destructors, so the status stays 1.
    _exit(1);
}

class Tracker : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override { g_testsRunning = true; }
    void OnTestProgramEnd(const testing::UnitTest&) override { g_testsRunning = false; }
    void OnTestStart(const testing::TestInfo& test) override {
        g_currentTest = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestEnd(const testing::TestInfo&) override { g_currentTest.clear(); }
};

}  // namespace

void installExitGuard() {
    testing::UnitTest::GetInstance()->listeners().Append(new Tracker);  // GoogleTest owns it
    std::atexit(failOnUnexpectedExit);
    std::at_quick_exit(failOnUnexpectedExit);
}

}  // namespace velaro::test
