#pragma once

// The desktop's GLUT header name for Emscripten's: the web build takes only GLUT's key
// codes from it, the vocabulary the camera keys and the gallery's keys are written in.
#include <GL/freeglut_std.h>
