// The glyph: four boxes placed around its position, drawn solid whatever is asked, moved
// along its looping key-frame path by update.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/Sa.h"
#include "keyframe/KeyFramePath.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::readVertices;

namespace {

std::string lines(const char* line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(line) + "\n";
    return text;
}

// Each box's first vertex is its anchor; the glyph's own buffer stays empty.
void expectAnchorsAt(const Sa& sa, glm::vec3 p) {
    const glm::vec3 offsets[4] = {{0, 0, 0}, {1.4f, 0, 0}, {2, 0, 0}, {2.3f, 0.35f, 0}};
    for (int i = 0; i < 4; ++i) {
        const std::vector<VertexPN> vertices = readVertices(sa.parts[i]);
        ASSERT_EQ(vertices.size(), 36u) << "part " << i;
        EXPECT_EQ(vertices[0].position, p + offsets[i]) << "part " << i;
    }
    EXPECT_FALSE(sa.generated);
    EXPECT_EQ(sa.vertexCount, 0);
}

// The glyph leaves its path to whoever is done with it: here, the test.
struct DeleteGlyphAndPath {
    void operator()(Sa* sa) const {
        delete sa->path;
        delete sa;
    }
};
using GlyphPtr = std::unique_ptr<Sa, DeleteGlyphAndPath>;

GlyphPtr makeSa(glm::vec3 position) {
    testing::internal::CaptureStdout();
    GlyphPtr sa(new Sa(position));
    testing::internal::GetCapturedStdout();
    return sa;
}

// The smallest box holding every vertex of a part.
struct Extent {
    glm::vec3 low, high;
};
Extent extentOf(const Parallelpiped& part) {
    const std::vector<VertexPN> vertices = readVertices(part);
    Extent e{vertices.at(0).position, vertices.at(0).position};
    for (const VertexPN& v : vertices) {
        e.low = glm::min(e.low, v.position);
        e.high = glm::max(e.high, v.position);
    }
    return e;
}

}  // namespace

// Four temporary boxes print on construction; the four parts and the glyph itself print
// on deletion.
TEST(Sa, BuildsFourBoxesAndPrintsItsDestructorLines) {
    testing::internal::CaptureStdout();
    Sa* sa = new Sa({0, 0, 0});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), lines("~Geometry", 4));

    EXPECT_EQ(sa->position, glm::vec3(0, 0, 0));
    expectAnchorsAt(*sa, {0, 0, 0});
    EXPECT_EQ(readVertices(sa->parts[2])[0].position, glm::vec3(2, 0, 0));
    EXPECT_EQ(readVertices(sa->parts[3])[0].position, glm::vec3(2.3f, 0.35f, 0));
    ASSERT_NE(sa->path, nullptr);
    EXPECT_TRUE(sa->path->isLooping());
    EXPECT_EQ(sa->path->getDuration(), 6000.0f);
    EXPECT_FALSE(sa->moving);

    KeyFramePath* path = sa->path;
    testing::internal::CaptureStdout();
    delete sa;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), lines("~Geometry", 5));
    delete path;
}

// Each stroke's extent, written out from the glyph's drawing: the leaning strokes share their
// top (x 0.7 to 1.0 at height 1), the stem stands at x 2 to 2.3 and the short stroke sticks out
// to its right at mid-height; all are 0.3 deep.
TEST(Sa, EachStrokeSpansItsOwnBox) {
    GlyphPtr sa = makeSa({1, -2, 3});
    const Extent expected[4] = {
        {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.3f}},    // leaning right
        {{0.7f, 0.0f, 0.0f}, {1.7f, 1.0f, 0.3f}},    // leaning left
        {{2.0f, 0.0f, 0.0f}, {2.3f, 1.0f, 0.3f}},    // the stem
        {{2.3f, 0.35f, 0.0f}, {2.8f, 0.65f, 0.3f}},  // the short stroke
    };
    const glm::vec3 p(1, -2, 3);
    for (int i = 0; i < 4; ++i) {
        const Extent e = extentOf(sa->parts[i]);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(e.low[axis], p[axis] + expected[i].low[axis], 1e-5f) << "part " << i;
            EXPECT_NEAR(e.high[axis], p[axis] + expected[i].high[axis], 1e-5f) << "part " << i;
        }
    }
    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}

// A copy names its original's path and GL objects; neither deletes the path, so either may go
// first and the path still works after both.
TEST(Sa, CopiesShareThePathWhichOutlivesThem) {
    for (bool originalFirst : {true, false}) {
        testing::internal::CaptureStdout();
        auto* original = new Sa({0, 0, 0});
        auto* copy = new Sa(*original);
        KeyFramePath* path = original->path;
        EXPECT_EQ(copy->path, path);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(copy->parts[i].vao, original->parts[i].vao) << "part " << i;
            EXPECT_EQ(copy->parts[i].buffer.id, original->parts[i].buffer.id);
        }
        delete (originalFirst ? original : copy);
        delete (originalFirst ? copy : original);
        testing::internal::GetCapturedStdout();

        path->evaluate(1000);
        EXPECT_EQ(path->getCurrentPosition(), glm::vec3(11.0f / 16.0f, 5.0f / 16.0f, 0));
        delete path;
    }
}

TEST(Sa, BoxesFollowTheGivenPosition) {
    GlyphPtr sa = makeSa({1, -2, 3});
    expectAnchorsAt(*sa, {1, -2, 3});
    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}

// Outlines are never drawn: each box draws its 36 vertices as triangles.
TEST(Sa, DrawsFourSolidBoxesEitherWay) {
    GlyphPtr sa = makeSa({0, 0, 0});
    for (bool wireframe : {true, false}) {
        GlRecorder recorder;
        sa->draw(wireframe);
        const std::vector<GlCall> draws = recorder.named("glDrawArrays");
        ASSERT_EQ(draws.size(), 4u) << "wireframe " << wireframe;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].args, (std::vector<long long>{GL_TRIANGLES, 0, 36}))
                << "wireframe " << wireframe << ", part " << i;
        }
    }
    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}

struct UpdateCase {
    const char* name;
    bool loop;
    float time;
    std::optional<glm::vec3> position;  // none: wherever the path says
    bool stops;
};

void PrintTo(const UpdateCase& row, std::ostream* out) {
    *out << row.name;
}

const UpdateCase kUpdates[] = {
    {"Loop_1000", true, 1000, glm::vec3(11.0f / 16.0f, 5.0f / 16.0f, 0), false},
    {"Loop_6000", true, 6000, glm::vec3(2, 3, 0), false},
    {"Loop_13000", true, 13000, glm::vec3(11.0f / 16.0f, 5.0f / 16.0f, 0), false},
    {"Loop_Huge", true, 1e30f, std::nullopt, false},
    // A path that stops ends the motion once the time reaches its duration.
    {"Stop_5999", false, 5999, std::nullopt, false},
    {"Stop_6000", false, 6000, glm::vec3(2, 3, 0), true},
    {"Stop_9000", false, 9000, glm::vec3(2, 3, 0), true},
};

class SaUpdate : public testing::TestWithParam<UpdateCase> {};

// A moving glyph goes to the path's point, rebuilds its four boxes there and prints
// nothing; its own looping path never ends the motion.
TEST_P(SaUpdate, MovesAlongThePath) {
    const UpdateCase& c = GetParam();
    GlyphPtr sa = makeSa({5, 5, 5});
    sa->path->loop = c.loop;
    sa->moving = true;

    GlRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(sa->update(c.time));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_EQ(sa->position, sa->path->getCurrentPosition());
    if (c.position) {
        EXPECT_EQ(sa->position, *c.position);
    }
    EXPECT_EQ(sa->moving, !c.stops);
    EXPECT_EQ(sa->finished, c.stops);
    EXPECT_EQ(recorder.named("glBufferData").size(), 4u);
    expectAnchorsAt(*sa, sa->position);

    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(Sa, SaUpdate, testing::ValuesIn(kUpdates),
                         [](const testing::TestParamInfo<UpdateCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(Sa, UpdateWhileStillDoesNothing) {
    GlyphPtr sa = makeSa({5, 5, 5});
    GlRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(sa->update(1000));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(sa->position, glm::vec3(5, 5, 5));
    EXPECT_EQ(sa->path->getCurrentPosition(), glm::vec3(0, 0, 0));  // not evaluated
    EXPECT_FALSE(sa->finished);

    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}

// Without a path the glyph keeps moving on the spot, rebuilding where it is.
TEST(Sa, UpdateWithoutAPathRebuildsInPlace) {
    GlyphPtr sa = makeSa({5, 5, 5});
    delete sa->path;
    sa->path = nullptr;
    sa->moving = true;

    GlRecorder recorder;
    EXPECT_TRUE(sa->update(1000));
    EXPECT_EQ(recorder.named("glBufferData").size(), 4u);
    EXPECT_EQ(sa->position, glm::vec3(5, 5, 5));
    EXPECT_TRUE(sa->moving);
    expectAnchorsAt(*sa, {5, 5, 5});

    testing::internal::CaptureStdout();
    sa.reset();
    testing::internal::GetCapturedStdout();
}
