// The six shapes start-up builds, seen at the GL boundary: the first six buffer uploads
// of initialize are their vertex bytes in list order, and the models' uploads follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/State.h"
#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Quad.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"
#include "tests/unit/app/ViewerFixture.h"

using namespace velaro;
using glm::vec3;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::readBuffer;

namespace {

// Keeps only whole records: 144 bytes give 6, and 150 bytes also give 6. Empty input returns an
// empty vector and skips the memcpy.
std::vector<VertexPN> recordsOf(const std::vector<unsigned char>& bytes) {
    std::vector<VertexPN> records(bytes.size() / sizeof(VertexPN));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * 24);
    return records;
}

// One expected shape: a separately built copy whose GL buffer is the reference bytes, its vertex
// count and its first vertex.
struct StartupShape {
    const char* name;
    std::unique_ptr<GeometryPositionNormal> fresh;
    GLint count;
    VertexPN first;  // the worked first vertex
};

using StartupShapes = velaro::test::ViewerFixture;

TEST_F(StartupShapes, FirstUploadsAreTheSixShapesThenTheModels) {
    GlRecorder recorder;
    // Any message from reading or linking the shaders goes to stderr, so empty output means
    // start-up found and linked them.
    testing::internal::CaptureStderr();
    initialize();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the shaders were read and linked
    // Only the glBufferData calls are kept. Clearing afterwards means the recorder drops what the
    // reference shapes below upload.
    const std::vector<GlCall> uploads = recorder.named("glBufferData");
    recorder.clear();

    // These shapes are built with the parameters expected of start-up's six, in list order, so
    // each buffer holds the bytes its start-up shape should hold.
    StartupShape expected[] = {
        {"quad",
         std::make_unique<Quad>(vec3(0, 0, 1), vec3(0, 0, 1), vec3(0, 1, 0), 5, 5),
         6,
         {{-2.5f, -2.5f, 1}, {0, 0, 1}}},
        {"cube", std::make_unique<Cube>(vec3(0), 4.5f), 36, {{-2.25f, -2.25f, 2.25f}, {0, 0, 1}}},
        {"sphere",
         std::make_unique<Sphere>(vec3(0), 4.5f, 16, 16),
         1088,
         {{0, 0, 4.5f}, {0, 0, 1}}},
        {"cylinder",
         std::make_unique<Cylinder>(vec3(0), 4.5f, 4.0f, 16),
         34,
         {{4.5f, -2, 0}, {1, 0, 0}}},
        {"torus",
         std::make_unique<Torus>(vec3(0), 4.0f, 1.0f, 32, 16),
         3072,
         {{5, 0, 0}, {1, 0, 0}}},
        {"parallelpiped",
         std::make_unique<Parallelpiped>(vec3(0), vec3(3, 0, 0), vec3(0, 0, 3), vec3(4.5f, 7, 0)),
         36,
         {{0, 0, 0}, {0, 0, 21}}},
    };

    // Car 2, robot 2, solar system 3, and the mobile's 8 parts each generated twice.
    ASSERT_EQ(uploads.size(), 6u + 2 + 2 + 3 + 16);
    ASSERT_EQ(g_shapes.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const StartupShape& shape = expected[i];
        SCOPED_TRACE(shape.name);
        const GlCall& upload = uploads[i];
        // The size argument is the vertex count times 24 bytes: the cube gives 36 * 24 = 864 and
        // the torus gives 3072 * 24 = 73728.
        EXPECT_EQ(upload.args,
                  (std::vector<long long>{GL_ARRAY_BUFFER, shape.count * 24LL, GL_STATIC_DRAW}));
        const std::vector<VertexPN> records = recordsOf(upload.bytes);
        ASSERT_FALSE(records.empty());
        EXPECT_LT(glm::length(records[0].position - shape.first.position), 1e-5f);
        EXPECT_LT(glm::length(records[0].normal - shape.first.normal), 1e-5f);
        // The upload must equal both the reference shape's buffer and the buffer of the shape kept
        // in g_shapes, which ties upload i to g_shapes[i].
        EXPECT_EQ(upload.bytes, readBuffer(shape.fresh->buffer.id));
        EXPECT_EQ(g_shapes[i]->vertexCount, shape.count);
        EXPECT_EQ(readBuffer(g_shapes[i]->buffer.id), upload.bytes);
        std::printf("%s: %d vertices\n", shape.name, g_shapes[i]->vertexCount);
    }
    // Model uploads are only checked for target, usage, and a non-zero size made of whole 24-byte
    // records.
    for (size_t i = 6; i < uploads.size(); ++i) {
        SCOPED_TRACE("model upload " + std::to_string(i - 6));
        EXPECT_EQ(uploads[i].args[0], GL_ARRAY_BUFFER);
        EXPECT_EQ(uploads[i].args[2], GL_STATIC_DRAW);
        EXPECT_GT(uploads[i].bytes.size(), 0u);
        EXPECT_EQ(uploads[i].bytes.size() % 24, 0u);
    }

    // This shutdown's destructor lines are captured and thrown away, so they stay out of the
    // test's output.
    testing::internal::CaptureStdout();  // the destructor lines
    shutdown();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(g_shapes.empty());
}

}  // namespace
