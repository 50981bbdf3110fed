// The vertex records each generator leaves in GL, read back with glGetBufferSubData: the
// worked vertices for small cases, and for the large ones the structure that a wrong loop,
// a wrong order or a wrong normal would break.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Circle.h"
#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Quad.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "geometry/Triangle.h"
#include "tests/support/GlHelpers.h"

using namespace velaro;
using glm::vec3;
using velaro::test::readVertices;

namespace {

// Absolute per-component limit that near applies unless a caller passes its own, as the torus test
// does for coordinates far from zero.
constexpr float kTolerance = 1e-5f;
// Kept in double so the torus reference positions are computed at double precision and rounded to
// float only at the end.
constexpr double kPi = 3.141592653589793;

// Compares each component on its own rather than the distance. With the default 1e-5, expected (1,
// 0, 0) accepts (1.000005, 0, 0) and rejects (1.0001, 0, 0). On failure the message prints both
// vectors, which a plain bool could not.
testing::AssertionResult near(const vec3& actual, const vec3& expected,
                              float tolerance = kTolerance) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), vec3(tolerance))))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Checks only the first expected.size() records, so callers can pin a prefix, such as the sphere's
// two pole records, and test the rest by structure. ASSERT_GE ends this helper, not the calling
// test, when the buffer is too short.
void expectVertices(const std::vector<VertexPN>& actual, const std::vector<VertexPN>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_TRUE(near(actual[i].position, expected[i].position));
        EXPECT_TRUE(near(actual[i].normal, expected[i].normal));
    }
}

// --- Flat shapes ---

TEST(FlatShapes, StartupQuadVertices) {
    // Centre (0, 0, 1), normal +z, up +y, 5 by 5: each corner is 5 / 2 = 2.5 from the centre along
    // x and y, while z stays 1.
    Quad quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5, 5);
    const vec3 n(0, 0, 1);
    const std::vector<VertexPN> vertices = readVertices(quad);
    ASSERT_EQ(vertices.size(), 6u);
    // Two triangles, bottom-left, bottom-right, top-right and then bottom-left, top-right,
    // top-left, share the bottom-left to top-right diagonal and are counter-clockwise seen from
    // +z.
    expectVertices(vertices, {{{-2.5f, -2.5f, 1}, n},
                              {{2.5f, -2.5f, 1}, n},
                              {{2.5f, 2.5f, 1}, n},
                              {{-2.5f, -2.5f, 1}, n},
                              {{2.5f, 2.5f, 1}, n},
                              {{-2.5f, 2.5f, 1}, n}});
}

// Away from the origin and wider than high: 4 across left to right, 2 up, about (1, 2, 3).
TEST(FlatShapes, MovedWideQuadVertices) {
    Quad quad({1, 2, 3}, {0, 0, 1}, {0, 1, 0}, 4, 2);
    const vec3 n(0, 0, 1);
    const std::vector<VertexPN> vertices = readVertices(quad);
    ASSERT_EQ(vertices.size(), 6u);
    // Width 4 spans x from 1 - 2 to 1 + 2, that is -1 to 3. Height 2 spans y from 2 - 1 to 2 + 1,
    // that is 1 to 3. z stays at the centre's 3.
    expectVertices(vertices, {{{-1, 1, 3}, n},
                              {{3, 1, 3}, n},
                              {{3, 3, 3}, n},
                              {{-1, 1, 3}, n},
                              {{3, 3, 3}, n},
                              {{-1, 3, 3}, n}});
}

// The normal's length scales the width but not the height, and it is stored unnormalised; a normal
// equal to up leaves no width at all.
TEST(FlatShapes, QuadKeepsTheNormalsLengthAndCollapsesWhenNormalIsAlongUp) {
    Quad scaled({0, 0, 0}, {0, 0, 2}, {0, 1, 0}, 1, 1);  // |left| is 2: twice as wide
    const std::vector<VertexPN> vertices = readVertices(scaled);
    ASSERT_EQ(vertices.size(), 6u);
    // Width 1 times length 2 gives x from -1 to 1, while height 1 gives y from -0.5 to 0.5.
    EXPECT_TRUE(near(vertices[0].position, {-1, -0.5f, 0}));
    EXPECT_TRUE(near(vertices[2].position, {1, 0.5f, 0}));
    for (const VertexPN& v : vertices) EXPECT_TRUE(near(v.normal, {0, 0, 2}));

    Quad flat({0, 0, 0}, {0, 1, 0}, {0, 1, 0}, 1, 1);
    // With normal and up both +y, every x must be exactly 0, not merely near it.
    for (const VertexPN& v : readVertices(flat)) EXPECT_EQ(v.position.x, 0.0f);
}

// The corners are offsets from position, and the normal is corner2 × corner3 as it stands: (2, 0,
// 0) × (0, 1, 0) = (0, 0, 2). Swapping the corners gives (0, 0, -2), and moving the triangle
// leaves the normal unchanged.
TEST(FlatShapes, TriangleNormalIsTheUnnormalisedCrossProduct) {
    struct Case {
        const char* name;
        vec3 position, corner2, corner3, normal;
    } cases[] = {
        {"counter-clockwise", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 2}},
        {"clockwise", {0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {0, 0, -2}},
        {"moved", {1, 2, 3}, {2, 0, 0}, {0, 1, 0}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triangle triangle(c.position, {0, 0, 0}, c.corner2, c.corner3);
        const std::vector<VertexPN> vertices = readVertices(triangle);
        ASSERT_EQ(vertices.size(), 3u);
        // The records are position, position + corner2 and position + corner3, in that order, all
        // sharing one normal.
        expectVertices(vertices, {{c.position, c.normal},
                                  {c.position + c.corner2, c.normal},
                                  {c.position + c.corner3, c.normal}});
    }
}

TEST(FlatShapes, CircleIsARingOfRimVerticesFromPlusX) {
    // Four segments put rim points at 0, 90, 180 and 270 degrees, counter-clockwise from +x seen
    // from +z. There is no centre record, so the four records are the rim alone.
    Circle circle({0, 0, 0}, 1, 4);
    const vec3 n(0, 0, 1);
    const std::vector<VertexPN> vertices = readVertices(circle);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].position, vec3(1, 0, 0));  // cos 0 and sin 0 are exact
    expectVertices(vertices, {{{1, 0, 0}, n}, {{0, 1, 0}, n}, {{-1, 0, 0}, n}, {{0, -1, 0}, n}});

    // Radius 2 with 8 segments about (1, 2, 3): every rim point stays in the plane z = 3 at
    // distance 2 from the centre, with a normal of exactly +z.
    Circle moved({1, 2, 3}, 2, 8);
    for (const VertexPN& v : readVertices(moved)) {
        EXPECT_FLOAT_EQ(v.position.z, 3);
        EXPECT_NEAR(glm::length(v.position - vec3(1, 2, 3)), 2, kTolerance);
        EXPECT_EQ(v.normal, n);
    }
}

// --- Round solids ---

// Each column of the strip runs from the north pole; every vertex lies on the sphere and
// carries its unit direction from the origin.
TEST(RoundSolids, SphereColumnsStartAtTheNorthPole) {
    struct Case {
        const char* name;
        int stacks, slices, columns, perColumn;
    } cases[] = {{"16x16", 16, 16, 32, 34}, {"8x8", 8, 8, 16, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sphere sphere({0, 0, 0}, 4.5f, c.stacks, c.slices);
        const std::vector<VertexPN> vertices = readVertices(sphere);
        ASSERT_EQ(vertices.size(), static_cast<size_t>(c.columns * c.perColumn));
        const vec3 pole(0, 0, 4.5f);
        expectVertices(vertices, {{pole, {0, 0, 1}}, {pole, {0, 0, 1}}});
        for (int column = 0; column < c.columns; ++column) {
            SCOPED_TRACE("column " + std::to_string(column));
            // Column c starts at record c × perColumn; in the 8x8 row, column 3 starts at 3 × 20 =
            // 60.
            const size_t first = static_cast<size_t>(column) * static_cast<size_t>(c.perColumn);
            // Every column restarts from a pair at the north pole instead of continuing from where
            // the previous column ended.
            EXPECT_TRUE(near(vertices[first].position, pole));
            EXPECT_TRUE(near(vertices[first + 1].position, pole));
            // ...to the south pole or one step past it.
            EXPECT_LT(vertices[first + static_cast<size_t>(c.perColumn) - 1].position.z, -4.0f);
        }
        for (const VertexPN& v : vertices) {
            // At the origin the normalised position is the unit outward direction, so each normal
            // must equal it.
            EXPECT_NEAR(glm::length(v.position), 4.5f, 1e-5f);
            EXPECT_TRUE(near(v.normal, glm::normalize(v.position)));
        }
    }
}

TEST(RoundSolids, StartupCylinderZigZagsAndCloses) {
    // Sixteen slices give 2 × (16 + 1) = 34 records: a bottom/top pair per slice plus a closing
    // pair. The first pair is at angle 0, (4.5, ∓2, 0), with normal +x.
    Cylinder cylinder({0, 0, 0}, 4.5f, 4.0f, 16);
    const std::vector<VertexPN> vertices = readVertices(cylinder);
    ASSERT_EQ(vertices.size(), 34u);
    expectVertices(vertices, {{{4.5f, -2, 0}, {1, 0, 0}}, {{4.5f, 2, 0}, {1, 0, 0}}});
    for (size_t i = 0; i < vertices.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        const vec3 p = vertices[i].position;
        // Even records lie on the bottom ring at y = -2 and odd ones on the top ring at y = 2, so
        // the strip zig-zags between the rings.
        EXPECT_FLOAT_EQ(p.y, i % 2 == 0 ? -2.0f : 2.0f);
        EXPECT_NEAR(std::hypot(p.x, p.z), 4.5f, 1e-5f);
        EXPECT_TRUE(near(vertices[i].normal, vec3(p.x, 0, p.z) / 4.5f));
        if (i % 2 == 1) {
            // Each top record sits straight above the bottom one before it, raised by the height
            // 4.
            EXPECT_TRUE(near(p, vertices[i - 1].position + vec3(0, 4, 0)));
        }
    }
    // The last pair lands on the first one and closes the wall.
    EXPECT_TRUE(near(vertices[32].position, vertices[0].position));
    EXPECT_TRUE(near(vertices[33].position, vertices[1].position));
}

// Away from the origin: the rings at y = 2 -/+ 2 about (1, 3), radius 2, four slices from +x
// towards +z. The normals come from the world vertex, so they lean towards the position.
TEST(RoundSolids, MovedCylinderVertices) {
    // Four slices give 2 × (4 + 1) = 10 records. Angle 0 gives (x, z) = (1 + 2, 3) = (3, 3); 90°
    // gives (1, 5); 180° gives (-1, 3); 270° gives (1, 1); then angle 0 again closes the wall.
    Cylinder cylinder({1, 2, 3}, 2, 4, 4);
    const std::vector<VertexPN> vertices = readVertices(cylinder);
    ASSERT_EQ(vertices.size(), 10u);
    // (3, 0, 3) and (1, 0, 1) point the same way, so the 0° and 270° pairs share this normal
    // although their positions differ.
    const vec3 toX3Z3(0.70710678f, 0, 0.70710678f);   // (3, 0, 3) and (1, 0, 1) normalised
    // (1, 0, 5) has length √26 ≈ 5.099, so x = 1 / 5.099 ≈ 0.1961 and z = 5 / 5.099 ≈ 0.9806.
    const vec3 toX1Z5(0.19611614f, 0, 0.98058068f);   // (1, 0, 5) normalised
    const vec3 toXm1Z3(-0.31622777f, 0, 0.9486833f);  // (-1, 0, 3) normalised
    expectVertices(vertices, {{{3, 0, 3}, toX3Z3},
                              {{3, 4, 3}, toX3Z3},
                              {{1, 0, 5}, toX1Z5},
                              {{1, 4, 5}, toX1Z5},
                              {{-1, 0, 3}, toXm1Z3},
                              {{-1, 4, 3}, toXm1Z3},
                              {{1, 0, 1}, toX3Z3},
                              {{1, 4, 1}, toX3Z3},
                              {{3, 0, 3}, toX3Z3},
                              {{3, 4, 3}, toX3Z3}});
}

// Every vertex lies on the tube about the torus's position; cells are two triangles sharing
// a diagonal.
TEST(RoundSolids, TorusCellsLieOnTheTube) {
    struct Case {
        const char* name;
        vec3 where;
        float major, minor;
    } cases[] = {{"startup", {0, 0, 0}, 4.0f, 1.0f},
                 {"wheel", {0, 0, 0}, 0.3f, 0.1f},
                 {"away from the origin", {10, -4, 3}, 2.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Torus torus(c.where, c.major, c.minor, 32, 16);
        const std::vector<VertexPN> vertices = readVertices(torus);
        // Every row uses 32 rings and 16 sides: 32 × 16 = 512 cells of 6 records each makes 3072.
        ASSERT_EQ(vertices.size(), 3072u);
        // Tube step 0 and ring step 0 give the outermost point on +x, major + minor from the
        // centre; in the startup row that point is (5, 0, 0).
        const vec3 first = c.where + vec3(c.major + c.minor, 0, 0);
        expectVertices(vertices, {{first, glm::normalize(first)}});
        // Float error grows with coordinate size, so the tolerance scales with it: 1e-5 × 5 = 5e-5
        // at startup, and 1e-5 × (√125 + 2.5) ≈ 1.37e-4 away from the origin.
        const float tolerance = 1e-5f * (glm::length(c.where) + c.major + c.minor);
        for (size_t i = 0; i < vertices.size(); ++i) {
            const vec3 p = vertices[i].position - c.where;
            // hypot(x, y) - major is the offset from the ring circle in the xy plane. Combined
            // with z, it gives the distance to that circle, which must equal minor.
            EXPECT_NEAR(std::hypot(std::hypot(p.x, p.y) - c.major, p.z), c.minor, tolerance);
            EXPECT_TRUE(near(vertices[i].normal, glm::normalize(vertices[i].position)));
        }
        // Cell k is tube step k / 32 and ring step k % 32, staged as the corners
        // (0, 0), (0, 1), (1, 1), (1, 1), (1, 0), (0, 0) in (tube, ring) steps.
        const auto at = [&c](int tube, int ring) {
            // alpha steps around the tube over 16 sides and beta around the ring over 32 rings.
            const double alpha = tube * 2 * kPi / 16, beta = ring * 2 * kPi / 32;
            const double distance = std::cos(alpha) * c.minor + c.major;
            return glm::vec3(glm::dvec3(c.where) + glm::dvec3(std::cos(beta) * distance,
                                                              std::sin(beta) * distance,
                                                              std::sin(alpha) * c.minor));
        };
        // The triangles (0,0), (0,1), (1,1) and (1,1), (1,0), (0,0) share the diagonal from (0,0)
        // to (1,1).
        const int corners[6][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int cell = 0; cell < 512; ++cell) {
            for (int k = 0; k < 6; ++k) {
                // Cell 33 is tube step 1 and ring step 1, so its third corner is at(2, 2). At tube
                // step 15 the +1 corner is step 16, angle 2π, which lands back on step 0 without
                // wrapping the index.
                const vec3 expected = at(cell / 32 + corners[k][0], cell % 32 + corners[k][1]);
                EXPECT_TRUE(
                    near(vertices[static_cast<size_t>(cell * 6 + k)].position, expected, tolerance))
                    << "cell " << cell << " corner " << k;
            }
        }
    }
}

// Normals come from the world-space vertex, so away from the origin they lean towards
// the direction of position.
TEST(RoundSolids, NormalsFollowTheWorldVertex) {
    // All three shapes sit at (10, -4, 3), far enough out that a normal taken from the world
    // position differs from the outward direction about the shape's own centre.
    const vec3 where(10, -4, 3);
    Sphere sphere(where, 1, 8, 8);
    Cylinder cylinder(where, 1, 2, 8);
    Torus torus(where, 2, 0.5f, 8, 8);
    const std::vector<VertexPN> spheres = readVertices(sphere);
    // The sphere's first record is its north pole, (10, -4, 4), and its normal is that world point
    // normalised, not (0, 0, 1).
    expectVertices(spheres, {{where + vec3(0, 0, 1), glm::normalize(where + vec3(0, 0, 1))}});
    for (const VertexPN& v : spheres) {
        EXPECT_NEAR(glm::length(v.position - where), 1, 1e-5f);
        EXPECT_TRUE(near(v.normal, glm::normalize(v.position)));
    }
    for (const VertexPN& v : readVertices(cylinder))
        EXPECT_TRUE(near(v.normal, glm::normalize(vec3(v.position.x, 0, v.position.z))));
    for (const VertexPN& v : readVertices(torus))
        EXPECT_TRUE(near(v.normal, glm::normalize(v.position)));
}

// --- Box solids ---

struct TriangleOf {
    // One triangle's corners, with the normal of its first record only.
    vec3 a, b, c, normal;
};

// Groups consecutive records into triangles. The i + 2 < size bound drops a trailing one or two
// records instead of reading past the end.
std::vector<TriangleOf> triangles(const std::vector<VertexPN>& vertices) {
    std::vector<TriangleOf> result;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        result.push_back({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position,
                          vertices[i].normal});
    return result;
}

// The normal is the face's own for all three vertices, and the triangle winds
// counter-clockwise seen from where it points.
void expectWindingAgreesWithNormal(const std::vector<VertexPN>& vertices) {
    // Every caller passes 36 records, a multiple of three, so i + 1 and i + 2 stay in range.
    for (size_t i = 0; i < vertices.size(); i += 3) {
        SCOPED_TRACE("triangle " + std::to_string(i / 3));
        EXPECT_EQ(vertices[i + 1].normal, vertices[i].normal);
        EXPECT_EQ(vertices[i + 2].normal, vertices[i].normal);
        const TriangleOf t{vertices[i].position, vertices[i + 1].position, vertices[i + 2].position,
                           vertices[i].normal};
        // The edge cross product points to the side from which the triangle looks
        // counter-clockwise; a positive dot with the normal means the normal points to that side.
        EXPECT_GT(glm::dot(glm::cross(t.b - t.a, t.c - t.a), t.normal), 0.0f);
    }
}

// Barycentric test with strict inequalities: a point on an edge or a corner counts for no
// triangle, and a point well inside counts once.
bool contains(const TriangleOf& t, const vec3& p) {
    const vec3 n = glm::cross(t.b - t.a, t.c - t.a);
    // n is not unit length, so this plane limit is measured in units scaled by |n|.
    if (std::abs(glm::dot(p - t.a, n)) > 1e-4f) return false;  // not in its plane
    const float area = glm::dot(n, n);
    // u is a's weight and v is b's weight, so c's weight is 1 - u - v. For a = (0,0,0), b =
    // (1,0,0), c = (0,1,0) and p = (0.25, 0.25, 0): n = (0,0,1), u = 0.5, v = 0.25, and u + v =
    // 0.75, so p is inside.
    const float u = glm::dot(glm::cross(t.c - t.b, p - t.b), n) / area;
    const float v = glm::dot(glm::cross(t.a - t.c, p - t.c), n) / area;
    return u > 0 && v > 0 && u + v < 1;
}

TEST(BoxSolids, StartupCubeVertices) {
    Cube cube({0, 0, 0}, 4.5f);
    // 4.5 / 2 = 2.25 is exact in binary floating point, so plain equality holds.
    EXPECT_EQ(cube.halfSize, 2.25f);
    const std::vector<VertexPN> vertices = readVertices(cube);
    ASSERT_EQ(vertices.size(), 36u);
    expectVertices(vertices, {{{-2.25f, -2.25f, 2.25f}, {0, 0, 1}}});
    const vec3 back(0, 0, -1);
    // Records 6 to 11 form the back face. Seen from -z they are again counter-clockwise, which is
    // why x runs from +2.25 to -2.25.
    const std::vector<VertexPN> backFace(vertices.begin() + 6, vertices.begin() + 12);
    expectVertices(backFace, {{{2.25f, -2.25f, -2.25f}, back},
                              {{-2.25f, -2.25f, -2.25f}, back},
                              {{-2.25f, 2.25f, -2.25f}, back},
                              {{2.25f, -2.25f, -2.25f}, back},
                              {{-2.25f, 2.25f, -2.25f}, back},
                              {{2.25f, 2.25f, -2.25f}, back}});
}

// Sample points inside each face (off its diagonals) must each lie in exactly one of the
// twelve triangles: no gap and no overlap. The normals are unit and point outwards.
TEST(BoxSolids, CubeTrianglesCoverEachFaceOnce) {
    // Size 2 about (1, 2, 3) puts each face 1 from the centre, so centre + side × axis is a face
    // centre.
    const vec3 centre(1, 2, 3);
    Cube cube(centre, 2);
    const std::vector<VertexPN> vertices = readVertices(cube);
    ASSERT_EQ(vertices.size(), 36u);
    expectWindingAgreesWithNormal(vertices);
    const std::vector<TriangleOf> all = triangles(vertices);
    for (const TriangleOf& t : all) {
        EXPECT_FLOAT_EQ(glm::length(t.normal), 1);
        EXPECT_GT(glm::dot(t.normal, (t.a + t.b + t.c) / 3.0f - centre), 0);
    }
    const vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const vec3 s = axes[(axis + 1) % 3];
        const vec3 t = axes[(axis + 2) % 3];
        for (float side : {-1.0f, 1.0f}) {
            // No |i| equals any |j|, and none is 0 or ±1, so no sample sits on a face diagonal or
            // border, where contains would count no triangle.
            for (float i : {-0.7f, -0.2f, 0.3f, 0.8f}) {
                for (float j : {-0.9f, -0.4f, 0.1f, 0.55f}) {
                    const vec3 p = centre + side * axes[axis] + i * s + j * t;
                    int covering = 0;
                    for (const TriangleOf& tri : all) covering += contains(tri, p) ? 1 : 0;
                    // Zero means a gap and two means an overlap; triangles of the other faces drop
                    // out at the plane check in contains.
                    EXPECT_EQ(covering, 1)
                        << "axis " << axis << " side " << side << " at " << i << ", " << j;
                }
            }
        }
    }
}

TEST(BoxSolids, StartupParallelpipedVertices) {
    // The front face is 0, u, u + w, 0, u + w, w, with u = (3, 0, 0) and w = (4.5, 7, 0). Its
    // normal is u × w = (0, 0, 21), left unnormalised.
    Parallelpiped box({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0});
    const std::vector<VertexPN> vertices = readVertices(box);
    ASSERT_EQ(vertices.size(), 36u);
    const vec3 n(0, 0, 21);
    expectVertices(vertices, {{{0, 0, 0}, n},
                              {{3, 0, 0}, n},
                              {{7.5f, 7, 0}, n},
                              {{0, 0, 0}, n},
                              {{7.5f, 7, 0}, n},
                              {{4.5f, 7, 0}, n}});
    expectWindingAgreesWithNormal(vertices);
    // Each normal is as long as its face's parallelogram: front/back |u x w|, left/right
    // |v x w|, top/bottom |u x v|.
    const float lengths[] = {
        21, 21, glm::length(vec3(-21, 13.5f, 0)), glm::length(vec3(-21, 13.5f, 0)), 9, 9};
    // The lengths follow from v × w = (0·0 - 3·7, 3·4.5 - 0·0, 0) = (-21, 13.5, 0) and u × v = (0,
    // -9, 0). Each face takes six records, so its first record is at face × 6.
    for (size_t face = 0; face < 6; ++face)
        EXPECT_FLOAT_EQ(glm::length(vertices[face * 6].normal), lengths[face]) << face;
}

// The defaults span the unit cube with a left-handed (u, v, w): unit normals, inwards.
TEST(BoxSolids, DefaultParallelpipedIsTheUnitCubeFacingInwards) {
    Parallelpiped box;
    const std::vector<VertexPN> vertices = readVertices(box);
    ASSERT_EQ(vertices.size(), 36u);
    expectWindingAgreesWithNormal(vertices);
    // The first face lies in z = 0 with normal +z, which points into a cube spanning z from 0 to
    // 1.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(vertices[i].position.z, 0.0f);
        EXPECT_EQ(vertices[i].normal, vec3(0, 0, 1));
    }
    for (const TriangleOf& t : triangles(vertices)) {
        EXPECT_FLOAT_EQ(glm::length(t.normal), 1);
        // Inward means the normal points from the centroid towards the centre (0.5, 0.5, 0.5),
        // which makes the dot negative.
        EXPECT_LT(glm::dot(t.normal, (t.a + t.b + t.c) / 3.0f - vec3(0.5f)), 0);
        for (const vec3& p : {t.a, t.b, t.c}) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, vec3(0))));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, vec3(1))));
        }
    }
}

}  // namespace
