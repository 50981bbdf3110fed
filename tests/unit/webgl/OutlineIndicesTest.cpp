/*
 * Checks outlineIndices, which turns a run of triangles given as a list, strip or fan, starting at
 * vertex first and spanning count vertices, into line-list index pairs: three edges per triangle,
 * each in the triangle's own vertex order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/web/OutlineIndices.h"

using velaro::outlineIndices;
using velaro::TriangleRun;

namespace {

struct OutlineCase {
    const char* what;
    TriangleRun run;
    std::uint32_t first;
    // A vertex count, not a triangle count: a strip or fan of n vertices gives n - 2 triangles and
    // a list gives n / 3 rounded down, so a fan of five gives 3 triangles and 18 indices, and a
    // list of five only one.
    std::uint32_t count;
    std::vector<std::uint32_t> lines;
};

// Each triangle's edges in its own vertex order, written out by hand.
const OutlineCase kCases[] = {
    {"two triangles", TriangleRun::kTriangles, 0, 6, {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}},
    {"triangles from an offset", TriangleRun::kTriangles, 10, 3, {10, 11, 11, 12, 12, 10}},
    {"a left-over vertex or two add nothing", TriangleRun::kTriangles, 0, 5, {0, 1, 1, 2, 2, 0}},
    {"a strip of four", TriangleRun::kStrip, 0, 4, {0, 1, 1, 2, 2, 0, 1, 2, 2, 3, 3, 1}},
    {"a strip from an offset",
     TriangleRun::kStrip,
     5,
     5,
     {5, 6, 6, 7, 7, 5, 6, 7, 7, 8, 8, 6, 7, 8, 8, 9, 9, 7}},
    {"a fan of five",
     TriangleRun::kFan,
     0,
     5,
     {0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3, 0, 0, 3, 3, 4, 4, 0}},
    {"a fan from an offset", TriangleRun::kFan, 7, 4, {7, 8, 8, 9, 9, 7, 7, 9, 9, 10, 10, 7}},
    {"two vertices", TriangleRun::kStrip, 0, 2, {}},
    {"none", TriangleRun::kFan, 3, 0, {}},
};

TEST(OutlineIndices, EveryTriangleGivesItsThreeEdges) {
    for (const OutlineCase& c : kCases) {
        EXPECT_EQ(outlineIndices(c.run, c.first, c.count), c.lines) << c.what;
    }
}

}  // namespace
