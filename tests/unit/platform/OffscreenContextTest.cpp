// The offscreen context as the gallery's --render and --check open it: current, with GL's
// entry points loaded, even though GLEW finds no GLX display beside an EGL context.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "platform/desktop/OffscreenContext.h"
#include "tests/support/Sanitizer.h"

#ifdef VELARO_ASAN
// Mesa's driver leaks at exit, out of our reach; the other plain binaries keep the check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace {

TEST(OffscreenContext, OpensWithGlsEntryPointsLoaded) {
    const velaro::OffscreenContext context;
    ASSERT_TRUE(context.current()) << context.problem();
    EXPECT_EQ(context.problem(), "");
    ASSERT_NE(glGetString(GL_VERSION), nullptr);
    // Entry points GLEW loads, not ones the library exports by itself.
    ASSERT_NE(glGenFramebuffers, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    EXPECT_NE(framebuffer, 0u);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
