#pragma once

#include <string>

namespace velaro {

// The precision the web build gives a shader that names none for float.
inline constexpr const char* kGlslEsPrecisionLine = "precision highp float;";

// The same shader text for WebGL2's GLSL ES 3.00: a desktop "#version" line (any number,
// "core" or not) becomes "#version 300 es", followed by the precision line when the text
// declares no float precision of its own, then a #line directive so that the compiler's
// messages name the lines of the file as written. Comments and blank lines before the
// version line stay; CRLF files get CRLF in what is added. A text with no version line is
// GLSL ES 1.00 on WebGL as it is GLSL 1.10 on the desktop: it keeps its (absent) version
// and gets only the precision line and the #line. An "es" version line is left as it is.
std::string toGlslEs(const std::string& source);

// A GLSL ES 3.00 vertex shader (toGlslEs's output) that also sets every point's size:
// WebGL's points take their size from the vertex shader alone, where the desktop's take
// glPointSize's, and the desktop's shader files write none. The file's main is renamed by
// a #define after the version line and called from a main added at the end, which then
// writes gl_PointSize; a #line keeps the compiler's messages on the file's own lines. A
// text that is not GLSL ES 3.00 comes back as it is.
std::string withPointSize(const std::string& esVertexSource, float pixels);

}  // namespace velaro
