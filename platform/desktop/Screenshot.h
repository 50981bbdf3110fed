#pragma once

#include <string>

namespace velaro {

// folder/NAME-N.png (NAME-N.png for an empty folder: the working one) with N the first
// number from 1 that names no file there yet.
std::string freeScreenshotPath(const std::string& folder, const std::string& name);

// Reads the bound framebuffer's width x height pixels and writes them to the first free
// folder/NAME-N.png (through a temporary file), printing its path on stdout. An empty folder
// is the working one, named whole: the path opens from wherever the program was started.
// path is the file's, written or not; on failure the reason goes to stderr. Returns whether
// it was written.
bool saveScreenshot(const std::string& folder, const std::string& name, int width, int height,
                    std::string& path);

}  // namespace velaro
