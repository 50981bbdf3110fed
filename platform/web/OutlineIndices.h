#pragma once

#include <cstdint>
#include <vector>

namespace velaro {

// How a run of vertices makes triangles.
enum class TriangleRun { kTriangles, kStrip, kFan };

// The element indices of a line list that draws every edge of every triangle of the run
// of count vertices starting at first, as polygon mode GL_LINE draws them: each triangle's
// three edges in its own order, edges shared by two triangles twice. Strip triangle i is
// (i, i+1, i+2), fan triangle i is (0, i+1, i+2), counted from first. Vertices that make
// no whole triangle add nothing.
std::vector<std::uint32_t> outlineIndices(TriangleRun run, std::uint32_t first,
                                          std::uint32_t count);

}  // namespace velaro
