// A bare window of the viewer's size and mode that only clears and swaps: what a frame
// costs before any of the viewer's work. "q" quits.
#include <GL/glew.h>  // before any other GL header

#include <GL/freeglut.h>

#include <cstdlib>

namespace {
void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}
void idle() {
    glutPostRedisplay();
}
void keyboard(unsigned char key, int, int) {
    if (key == 'q') std::exit(0);
}
}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(512, 512);
    glutCreateWindow(argv[0]);
    glewInit();
    glClearColor(1, 1, 1, 1);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
