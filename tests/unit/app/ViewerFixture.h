#pragma once

#include <gtest/gtest.h>

#include <string>

namespace velaro::test {

// For tests that build the viewer's global state: each test runs in the shader folder, as
// velaro runs in its own, and leaves the process as it found it, whether it passed or not.
// The test calls initialize itself (some record or capture what it does).
class ViewerFixture : public testing::Test {
protected:
    void SetUp() override;
    // Shuts down what start-up built (its destructor lines go nowhere), puts every global
    // back to its value before main, the GL state that start-up and the callbacks set back
    // to GL's defaults, and the working directory back to where the test started.
    void TearDown() override;

private:
    std::string startDirectory;
};

}  // namespace velaro::test
