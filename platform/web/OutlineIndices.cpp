/*
 * Turns a run of vertices into line-list indices, three edges for each whole triangle, in the
 * order that polygon-mode lines would draw them.
 */
#include "platform/web/OutlineIndices.h"

#include <cstddef>

namespace velaro {

namespace {

void addTriangle(std::vector<std::uint32_t>& lines, std::uint32_t a, std::uint32_t b,
                 std::uint32_t c) {
    lines.insert(lines.end(), {a, b, b, c, c, a});
}

}  // namespace

std::vector<std::uint32_t> outlineIndices(TriangleRun run, std::uint32_t first,
                                          std::uint32_t count) {
    std::vector<std::uint32_t> lines;
    // Below three vertices there is no triangle, and this also keeps count - 2 in the reserves
    // below from wrapping.
    if (count < 3) return lines;
    switch (run) {
        case TriangleRun::kTriangles:
            lines.reserve(std::size_t{count / 3} * 6);
            // Steps by three: a count of 7 gives triangles at 0 and 3, and vertex 6 is left over.
            for (std::uint32_t i = 0; i + 3 <= count; i += 3)
                addTriangle(lines, first + i, first + i + 1, first + i + 2);
            break;
        case TriangleRun::kStrip:
            lines.reserve(std::size_t{count - 2} * 6);
            // Steps by one: a count of 5 gives (0,1,2), (1,2,3) and (2,3,4), offset by first.
            for (std::uint32_t i = 0; i + 3 <= count; ++i)
                addTriangle(lines, first + i, first + i + 1, first + i + 2);
            break;
        case TriangleRun::kFan:
            lines.reserve(std::size_t{count - 2} * 6);
            // Every triangle shares first: a count of 5 gives (0,1,2), (0,2,3) and (0,3,4).
            for (std::uint32_t i = 1; i + 2 <= count; ++i)
                addTriangle(lines, first, first + i, first + i + 1);
            break;
    }
    return lines;
}

}  // namespace velaro
