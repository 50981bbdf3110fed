#include <gtest/gtest.h>

#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlRecorder;

TEST(ShaderProgram, LinksTheViewersShaders) {
    ShaderProgram program;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(velaro::test::linkBasicShading(program));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    program.use();
    GlRecorder recorder;
    program.setUniform("gSpecularShininess", 5);
    EXPECT_EQ(velaro::test::uniformInt(program.getId(), "gSpecularShininess"), 5);
    EXPECT_EQ(recorder.uploads(), std::vector<std::string>{"gSpecularShininess"});
}
