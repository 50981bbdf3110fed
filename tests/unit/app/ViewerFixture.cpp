/*
 * Sets up and tears down each viewer test. SetUp remembers the working directory and moves into
 * the shader directory. TearDown shuts the viewer down with its output discarded, resets the
 * globals, sets the GL state that start-up and the callbacks change back to GL's defaults, and
 * then returns to the remembered directory.
 */
#include "tests/unit/app/ViewerFixture.h"

#include <GL/glew.h>

#include <GL/freeglut.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/App.h"
#include "app/State.h"
#include "tests/support/GlHelpers.h"

namespace velaro::test {

namespace {

// Not GoogleTest's capture: a test that failed half-way may have left one open, and a
// second one aborts the process.
void shutdownSilently() {
    // Flushing both streams first sends output the test has already buffered to the real stdout,
    // not to /dev/null.
    std::cout.flush();
    std::fflush(stdout);
    // Descriptor 1 is saved here and pointed at /dev/null, so the destructor lines that shutdown
    // prints are dropped.
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    shutdown();
    // Flushing again before the restore makes sure shutdown's buffered lines go to /dev/null and
    // not to the restored stdout.
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

}  // namespace

void ViewerFixture::SetUp() {
    startDirectory = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(shaderDirectory().c_str()), 0);
}

void ViewerFixture::TearDown() {
    shutdownSilently();
    resetState();

    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindVertexArray(0);
    // reshape changes the viewport, so it is set back to cover the whole window.
    glViewport(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));

    EXPECT_EQ(chdir(startDirectory.c_str()), 0);
}

}  // namespace velaro::test
