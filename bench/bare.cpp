// A bare window of the viewer's size and mode that only clears and swaps: what a frame
// costs before any of the viewer's work. "q" quits.
#include "BenchWindow.h"

namespace {
void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}
}  // namespace

int main(int argc, char** argv) {
    velaro::openWindow(&argc, argv);
    glClearColor(1, 1, 1, 1);
    bench::run(display);
    return 0;
}
