// The entry of the test binaries without GL.
#include <gtest/gtest.h>

#include "tests/support/ExitGuard.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    velaro::test::installExitGuard();
    return RUN_ALL_TESTS();
}
