#pragma once

// The one way every program here gets its GL: a 512 x 512 double-buffered RGBA window
// with a depth buffer, titled with the program's path, then the extension loader.
// The command line goes to the windowing library unchanged; it may take its own flags out.

namespace velaro {

void openWindow(int* argc, char** argv);

// The same window at another size, in pixels.
void openWindow(int* argc, char** argv, int width, int height);

}  // namespace velaro
