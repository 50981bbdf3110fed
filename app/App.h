#pragma once

// The viewer's life: start-up, the windowing library's callbacks in the order a frame
// meets them, and shutdown. All of them work on the state of State.h.

void initialize();
void display();
void idle();
void keyboard(unsigned char key, int x, int y);
void special(int key, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void reshape(int width, int height);
void shutdown();
