// What every shape class shares at the GL boundary: its vertex count, the one draw call
// with the class's modes, the generate sequence and vertex array layout, regeneration by
// setColor, the destructor line, and the tessellation counts that must not hang.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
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
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::readBuffer;

namespace {

using ShapePtr = std::unique_ptr<GeometryPositionNormal>;

struct ShapeCase {
    const char* name;
    std::function<GeometryPositionNormal*()> make;
    GLint count;
    GLenum solidMode;
    GLenum wireMode;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

const ShapeCase kShapes[] = {
    {"StartupQuad",
     [] {
         return new Quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5, 5);
     },
     6, GL_TRIANGLES, GL_LINE_LOOP},
    {"StartupCube",
     [] {
         return new Cube({0, 0, 0}, 4.5f);
     },
     36, GL_TRIANGLES, GL_LINE_LOOP},
    {"StartupSphere",
     [] {
         return new Sphere({0, 0, 0}, 4.5f, 16, 16);
     },
     1088, GL_TRIANGLE_STRIP, GL_LINE_STRIP},
    {"Sphere8x8",
     [] {
         return new Sphere({0, 0, 0}, 4.5f, 8, 8);
     },
     320, GL_TRIANGLE_STRIP, GL_LINE_STRIP},
    {"StartupCylinder",
     [] {
         return new Cylinder({0, 0, 0}, 4.5f, 4.0f, 16);
     },
     34, GL_TRIANGLE_STRIP, GL_LINE_STRIP},
    {"StartupTorus",
     [] {
         return new Torus({0, 0, 0}, 4.0f, 1.0f, 32, 16);
     },
     3072, GL_TRIANGLES, GL_LINE_LOOP},
    {"WheelTorus",
     [] {
         return new Torus({0, 0, 0}, 0.3f, 0.1f, 32, 16);
     },
     3072, GL_TRIANGLES, GL_LINE_LOOP},
    {"StartupParallelpiped",
     [] {
         return new Parallelpiped({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0});
     },
     36, GL_TRIANGLES, GL_LINE_LOOP},
    {"DefaultParallelpiped", [] { return new Parallelpiped(); }, 36, GL_TRIANGLES, GL_LINE_LOOP},
    {"Triangle",
     [] {
         return new Triangle({1, 2, 3}, {0, 0, 0}, {2, 0, 0}, {0, 1, 0});
     },
     3, GL_TRIANGLES, GL_LINE_LOOP},
    {"Circle",
     [] {
         return new Circle({0, 0, 0}, 1.0f, 4);
     },
     4, GL_TRIANGLE_FAN, GL_LINE_LOOP},
};

std::string caseName(const testing::TestParamInfo<ShapeCase>& info) {
    return info.param.name;
}

class EveryShape : public testing::TestWithParam<ShapeCase> {
protected:
    ShapePtr make() const { return ShapePtr(GetParam().make()); }
};

// A constructed shape is generated, holds exactly its count of 24-byte records in GL, and
// draws them with one call from vertex 0 in the class's mode for either wireframe value.
TEST_P(EveryShape, DrawsItsVerticesInOneCall) {
    const ShapeCase& c = GetParam();
    ShapePtr shape = make();
    EXPECT_TRUE(shape->generated);
    EXPECT_EQ(shape->vertexCount, c.count);
    EXPECT_EQ(readBuffer(shape->buffer.id).size(), static_cast<size_t>(c.count) * 24);

    for (bool wireframe : {false, true}) {
        SCOPED_TRACE(wireframe ? "wireframe" : "solid");
        GlRecorder recorder;
        shape->draw(wireframe);
        ASSERT_EQ(recorder.functions(),
                  (std::vector<std::string>{"glBindVertexArray", "glDrawArrays"}));
        EXPECT_EQ(recorder.calls()[0].args, (std::vector<long long>{shape->vao}));
        EXPECT_EQ(recorder.calls()[1].args,
                  (std::vector<long long>{wireframe ? c.wireMode : c.solidMode, 0, c.count}));
    }
}

// generate makes a new buffer and vertex array and leaves both bound; the array reads
// positions from byte 0 and normals from byte 12 of 24-byte records in that buffer.
TEST_P(EveryShape, GenerateUploadsAndLaysOutAttributes) {
    ShapePtr shape = make();
    const GLuint oldBuffer = shape->buffer.id;
    const GLuint oldVao = shape->vao;
    GlRecorder recorder;
    shape->generate();

    ASSERT_EQ(recorder.functions(),
              (std::vector<std::string>{"glGenBuffers", "glBindBuffer", "glBufferData",
                                        "glGenVertexArrays", "glBindVertexArray",
                                        "glEnableVertexAttribArray", "glVertexAttribPointer",
                                        "glEnableVertexAttribArray", "glVertexAttribPointer"}));
    const std::vector<GlCall>& calls = recorder.calls();
    const long long buffer = shape->buffer.id;
    const long long vao = shape->vao;
    EXPECT_NE(shape->buffer.id, oldBuffer);
    EXPECT_NE(shape->vao, oldVao);
    EXPECT_EQ(calls[0].args, (std::vector<long long>{1, buffer}));
    EXPECT_EQ(calls[1].args, (std::vector<long long>{GL_ARRAY_BUFFER, buffer}));
    EXPECT_EQ(calls[2].args,
              (std::vector<long long>{GL_ARRAY_BUFFER, shape->vertexCount * 24LL, GL_STATIC_DRAW}));
    EXPECT_EQ(calls[3].args, (std::vector<long long>{1, vao}));
    EXPECT_EQ(calls[4].args, (std::vector<long long>{vao}));
    EXPECT_EQ(calls[5].args, (std::vector<long long>{0}));
    EXPECT_EQ(calls[6].args, (std::vector<long long>{0, 3, GL_FLOAT, GL_FALSE, 24, 0}));
    EXPECT_EQ(calls[7].args, (std::vector<long long>{1}));
    EXPECT_EQ(calls[8].args, (std::vector<long long>{1, 3, GL_FLOAT, GL_FALSE, 24, 12}));
    EXPECT_TRUE(shape->buffer.data.empty());
    EXPECT_TRUE(shape->buffer.uploaded);
    EXPECT_TRUE(shape->generated);

    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, buffer);

    // What the vertex array itself holds, as GL reports it.
    for (GLuint attribute : {0u, 1u}) {
        SCOPED_TRACE(attribute);
        const auto state = [attribute](GLenum name) {
            GLint value = -1;
            glGetVertexAttribiv(attribute, name, &value);
            return value;
        };
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_SIZE), 3);
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_STRIDE), 24);
        EXPECT_EQ(state(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), buffer);
        void* offset = reinterpret_cast<void*>(1);
        glGetVertexAttribPointerv(attribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(offset), attribute * 12u);
    }
}

// The colour is not part of the vertex data: the new buffer holds the same bytes.
TEST_P(EveryShape, SetColorRegeneratesIdenticalBytes) {
    ShapePtr shape = make();
    const std::vector<unsigned char> before = readBuffer(shape->buffer.id);
    const GLuint oldBuffer = shape->buffer.id;
    GlRecorder recorder;
    shape->setColor({0.25f, 0.5f, 0.75f});

    EXPECT_EQ(shape->color, glm::vec3(0.25f, 0.5f, 0.75f));
    EXPECT_NE(shape->buffer.id, oldBuffer);
    const std::vector<GlCall> uploads = recorder.named("glBufferData");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].bytes, before);
    EXPECT_EQ(readBuffer(shape->buffer.id), before);
    EXPECT_EQ(shape->vertexCount, GetParam().count);
}

TEST_P(EveryShape, DeletingPrintsOneLine) {
    ShapePtr shape = make();
    testing::internal::CaptureStdout();
    shape.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "~Geometry\n");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, testing::ValuesIn(kShapes), caseName);

// A shape that was never generated draws nothing: a class that skips the base's set and
// generate, as a subclass under construction would.
struct Ungenerated : Quad {
    Ungenerated() : Quad({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1, 1) { generated = false; }
};

TEST(ShapeDraw, NothingWhileNotGenerated) {
    Ungenerated shape;
    GlRecorder recorder;
    shape.draw(false);
    shape.draw(true);
    EXPECT_TRUE(recorder.calls().empty());
}

// Counts of zero or less, and counts so large that a float angle could no longer grow,
// make a shape with no vertices that draws zero of them; every row must simply finish.
struct TessellationCase {
    const char* name;
    std::function<GeometryPositionNormal*()> make;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const TessellationCase& row, std::ostream* out) {
    *out << row.name;
}

const TessellationCase kEmptyShapes[] = {
    {"SphereNoStacks",
     [] {
         return new Sphere({0, 0, 0}, 1, 0, 16);
     }},
    {"SphereNoSlices",
     [] {
         return new Sphere({0, 0, 0}, 1, 16, 0);
     }},
    {"SphereNegative",
     [] {
         return new Sphere({0, 0, 0}, 1, -3, -3);
     }},
    {"CylinderNoSlices",
     [] {
         return new Cylinder({0, 0, 0}, 1, 2, 0);
     }},
    {"CylinderNegative",
     [] {
         return new Cylinder({0, 0, 0}, 1, 2, -5);
     }},
    {"TorusNoRings",
     [] {
         return new Torus({0, 0, 0}, 4, 1, 0, 16);
     }},
    {"TorusNoSides",
     [] {
         return new Torus({0, 0, 0}, 4, 1, 32, 0);
     }},
    {"TorusNegative",
     [] {
         return new Torus({0, 0, 0}, 4, 1, -1, -1);
     }},
    {"CircleNoSegments",
     [] {
         return new Circle({0, 0, 0}, 1, 0);
     }},
    {"CircleNegative",
     [] {
         return new Circle({0, 0, 0}, 1, -2);
     }},
    {"SphereHugeSlices",
     [] {
         return new Sphere({0, 0, 0}, 1, 16, 100000000);
     }},
    {"SphereHugeStacks",
     [] {
         return new Sphere({0, 0, 0}, 1, 100000000, 16);
     }},
    {"TorusHugeRings",
     [] {
         return new Torus({0, 0, 0}, 4, 1, 100000000, 16);
     }},
    {"TorusHugeSides",
     [] {
         return new Torus({0, 0, 0}, 4, 1, 32, 100000000);
     }},
};

class EmptyShape : public testing::TestWithParam<TessellationCase> {};

TEST_P(EmptyShape, HasNoVerticesAndDrawsNone) {
    ShapePtr shape(GetParam().make());
    EXPECT_EQ(shape->vertexCount, 0);
    EXPECT_TRUE(shape->generated);
    EXPECT_TRUE(readBuffer(shape->buffer.id).empty());
    GlRecorder recorder;
    shape->draw(false);
    const std::vector<GlCall> draws = recorder.named("glDrawArrays");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, EmptyShape, testing::ValuesIn(kEmptyShapes),
                         [](const testing::TestParamInfo<TessellationCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
