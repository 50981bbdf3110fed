#pragma once

#include <string>

#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Options.h"

namespace velaro {

// Writes the picture as a PNG and prints its path on stdout; on failure says why on
// stderr. Every offscreen picture the command line makes goes through it.
bool savePicture(const std::string& path, const Image& image);

// Builds a pair an offscreen picture is drawn with. A picture drawn without it would be
// blank: on failure stderr names the file at fault and the folder it was looked for in.
bool buildRenderShaders(ShaderFiles& shaders);

// Builds the shader pairs the asked scenes use, then draws those scenes offscreen at a
// fixed simulated time, in outlines and filled, and writes DIR/NAME-outlines.png,
// DIR/NAME-filled.png and DIR/contact-sheet.png, printing each path on stdout. Shaders that
// do not build stop it before DIR is made or touched. Needs a current GL context and draws
// only into a framebuffer object of its own.
// Returns the exit code: 0, or 1 after an error on stderr.
int renderScenes(const Options& options, Gallery& gallery);

}  // namespace velaro
