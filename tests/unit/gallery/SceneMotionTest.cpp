// What the moving scenes do over time: the glyph's scene keeps one glyph's worth of GL
// objects however long it runs, the robot's joints swing and turn as a hierarchy, and the
// lights scene hands GL outward normals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include "gallery/SceneTime.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/Sanitizer.h"
#include "tests/unit/gallery/ScenePictures.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;

namespace {

constexpr float kTolerance = 1e-4f;

testing::AssertionResult near(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(actual[c][r] - expected[c][r]) > kTolerance)
                return testing::AssertionFailure()
                       << "element [" << c << "][" << r << "] is " << actual[c][r] << ", expected "
                       << expected[c][r];
    return testing::AssertionSuccess();
}

// Resident memory of this process, from /proc/self/statm.
long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Under valgrind and AddressSanitizer freed memory is held back on purpose, so the resident
// size says nothing about what the code keeps.
bool residentSizeTellsWhatIsKept() {
#ifdef VELARO_ASAN
    return false;
#elif defined(RUNNING_ON_VALGRIND)
    return RUNNING_ON_VALGRIND == 0;
#else
    return true;
#endif
}

// Every gModel a scene's draw sends, in order, and what each glDrawArrays drew under.
struct DrawnPart {
    glm::mat4 model;
    glm::vec4 color;
    GLuint vao;
};

std::vector<DrawnPart> drawnParts(Scene& scene, ShaderProgram& program) {
    GlRecorder recorder;
    program.use();
    scene.draw(program, glm::mat4(1.0f), glm::mat4(1.0f));
    std::vector<DrawnPart> parts;
    DrawnPart current{glm::mat4(1.0f), glm::vec4(0.0f), 0};
    for (const GlCall& call : recorder.calls()) {
        if (call.uniform == "gModel" && call.values.size() == 16)
            current.model = glm::make_mat4(call.values.data());
        if (call.uniform == "gMaterialDiffuseColor" && call.values.size() == 4)
            current.color = glm::make_vec4(call.values.data());
        if (call.function == "glBindVertexArray") current.vao = static_cast<GLuint>(call.args[0]);
        if (call.function == "glDrawArrays") parts.push_back(current);
    }
    return parts;
}

std::vector<glm::mat4> models(Scene& scene, ShaderProgram& program) {
    std::vector<glm::mat4> result;
    for (const DrawnPart& part : drawnParts(scene, program)) result.push_back(part.model);
    return result;
}

// The vertex records behind a vertex array's position attribute, as GL holds them.
std::vector<VertexPN> verticesOf(GLuint vao) {
    glBindVertexArray(vao);
    GLint buffer = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    glBindVertexArray(0);
    const std::vector<unsigned char> bytes = velaro::test::readBuffer(static_cast<GLuint>(buffer));
    std::vector<VertexPN> vertices(bytes.size() / sizeof(VertexPN));
    if (!vertices.empty()) std::memcpy(vertices.data(), bytes.data(), bytes.size());
    return vertices;
}

// Turns about y and z by the angles used below, written out by columns.
const glm::mat4 kRy90(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                      glm::vec4(0, 0, 0, 1));
const glm::mat4 kRz30(glm::vec4(0.8660254f, 0.5f, 0, 0), glm::vec4(-0.5f, 0.8660254f, 0, 0),
                      glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));

class SceneMotion : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programs.linked()); }
    velaro::test::GalleryPrograms programs;
};

}  // namespace

// Not a timing: thousands of the glyph's steps, each rebuilding its four boxes, leave as
// many live buffers and vertex arrays among every name they made as one step does, and the
// process's resident memory grows by no more than allocator noise.
TEST_F(SceneMotion, GlyphStepsKeepTheLiveGlNamesAndMemoryFlat) {
    velaro::test::ScenePtr scene = velaro::test::makeScene("sa");
    ASSERT_TRUE(scene);
    constexpr int kSettle = 300, kSteps = 5000;
    constexpr size_t kNames = size_t{4} * (kSettle + kSteps);  // a buffer and an array a box a step
    // Room for every name up front: the lists themselves must not grow the memory measured.
    std::vector<GLuint> buffers, arrays;
    buffers.reserve(kNames);
    arrays.reserve(kNames);
    const auto run = [&](int steps) {
        GlRecorder recorder;
        for (int i = 0; i < steps; ++i) {
            scene->update(20.0f);
            scene->parts();  // looked at: the glyph is built where the clock says
            for (const GlCall& call : recorder.calls()) {
                if (call.function == "glGenBuffers")
                    buffers.push_back(static_cast<GLuint>(call.args[1]));
                if (call.function == "glGenVertexArrays")
                    arrays.push_back(static_cast<GLuint>(call.args[1]));
            }
            recorder.clear();
        }
    };
    // GL may hand a deleted name out again: each name counts once.
    const auto live = [](std::vector<GLuint> names, GLboolean (*isLive)(GLuint)) {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return std::count_if(names.begin(), names.end(), [&](GLuint name) { return isLive(name); });
    };

    run(kSettle);  // the allocators settle
    const long residentBefore = residentBytes();
    EXPECT_EQ(live(buffers, glIsBuffer), 4);  // the current boxes'
    EXPECT_EQ(live(arrays, glIsVertexArray), 4);
    run(kSteps);
    EXPECT_EQ(live(buffers, glIsBuffer), 4);
    EXPECT_EQ(live(arrays, glIsVertexArray), 4);
    if (residentSizeTellsWhatIsKept()) {
        EXPECT_LE(residentBytes() - residentBefore, 2L * 1024 * 1024);
    }

    // Steps nobody looks at (a seek) build nothing: the glyph is built once, when looked at.
    GlRecorder recorder;
    for (int i = 0; i < 1000; ++i) scene->update(20.0f);
    const auto made = [&recorder] {
        return std::count_if(recorder.calls().begin(), recorder.calls().end(),
                             [](const GlCall& call) { return call.function == "glGenBuffers"; });
    };
    EXPECT_EQ(made(), 0);
    scene->parts();
    EXPECT_EQ(made(), 4);
}

// The joints swing with the clock and come back after the 9 s cycle.
TEST_F(SceneMotion, RobotArmMovesWithTimeAndRepeatsEveryCycle) {
    velaro::test::ScenePtr robot = velaro::test::makeScene("robot");
    ASSERT_TRUE(robot);
    const std::vector<glm::mat4> start = models(*robot, programs.basic);
    ASSERT_EQ(start.size(), 3u);  // base, lower and upper segment
    seekScene(*robot, 0, 1500);
    const std::vector<glm::mat4> later = models(*robot, programs.basic);
    for (size_t part = 0; part < 3; ++part)
        EXPECT_FALSE(near(later[part], start[part])) << "part " << part << " still";
    seekScene(*robot, 1500, 9000);
    const std::vector<glm::mat4> cycled = models(*robot, programs.basic);
    for (size_t part = 0; part < 3; ++part) EXPECT_TRUE(near(cycled[part], start[part]));
}

// A turn of the base turns everything it carries about y; a turn of the lower segment
// carries the upper one, whose pose relative to it stays; the upper one turns alone.
TEST_F(SceneMotion, TurnedJointsCarryWhatHangsFromThem) {
    velaro::test::ScenePtr robot = velaro::test::makeScene("robot");
    ASSERT_TRUE(robot);
    seekScene(*robot, 0, 1300);  // an arbitrary pose of the swing
    const std::vector<glm::mat4> before = models(*robot, programs.basic);
    ASSERT_EQ(before.size(), 3u);

    ASSERT_TRUE(robot->turnJoint(Joint::kBase, 90.0f));
    std::vector<glm::mat4> after = models(*robot, programs.basic);
    for (size_t part = 0; part < 3; ++part) {
        SCOPED_TRACE("base turned, part " + std::to_string(part));
        EXPECT_TRUE(near(after[part], kRy90 * before[part]));
    }
    ASSERT_TRUE(robot->turnJoint(Joint::kBase, -90.0f));

    ASSERT_TRUE(robot->turnJoint(Joint::kLowerArm, 30.0f));
    after = models(*robot, programs.basic);
    EXPECT_TRUE(near(after[0], before[0]));
    EXPECT_TRUE(near(after[1], before[1] * kRz30));
    EXPECT_TRUE(near(glm::inverse(after[1]) * after[2], glm::inverse(before[1]) * before[2]));
    EXPECT_FALSE(near(after[2], before[2]));
    ASSERT_TRUE(robot->turnJoint(Joint::kLowerArm, -30.0f));

    ASSERT_TRUE(robot->turnJoint(Joint::kUpperArm, 30.0f));
    after = models(*robot, programs.basic);
    EXPECT_TRUE(near(after[0], before[0]));
    EXPECT_TRUE(near(after[1], before[1]));
    EXPECT_FALSE(near(after[2], before[2]));
}

// Rewinding goes back to time 0 with the keys' turns kept.
TEST_F(SceneMotion, RobotRewindKeepsTheTurns) {
    velaro::test::ScenePtr fresh = velaro::test::makeScene("robot");
    velaro::test::ScenePtr played = velaro::test::makeScene("robot");
    ASSERT_TRUE(fresh && played);
    for (Scene* robot : {fresh.get(), played.get()}) {
        robot->turnJoint(Joint::kBase, 45.0f);
        robot->turnJoint(Joint::kUpperArm, -20.0f);
    }
    seekScene(*played, 0, 2700);
    seekScene(*played, 2700, 0);
    const std::vector<glm::mat4> expected = models(*fresh, programs.basic);
    const std::vector<glm::mat4> actual = models(*played, programs.basic);
    ASSERT_EQ(actual.size(), 3u);
    for (size_t part = 0; part < 3; ++part) EXPECT_TRUE(near(actual[part], expected[part]));
}

// The lights scene's solids reach GL with normals that face out of each solid where it
// stands: the sphere's are exactly its unit radii, the cube's and the torus's point away
// from their centres. A solid built away from the origin would lean them towards it.
TEST_F(SceneMotion, LightsSceneSolidsCarryOutwardNormals) {
    velaro::test::ScenePtr lights = velaro::test::makeScene("lights");
    ASSERT_TRUE(lights);
    const std::vector<DrawnPart> parts = drawnParts(*lights, programs.light);
    ASSERT_EQ(parts.size(), 5u);  // floor, sphere, torus, cube, bulb
    struct Solid {
        const char* name;
        glm::vec4 color;
        glm::vec3 centre;
        float radius;  // a sphere's, or 0 for another solid
    };
    const Solid solids[] = {
        {"sphere", {0.9f, 0.2f, 0.2f, 1}, {-3, 0, 0}, 2},
        {"torus", {0.2f, 0.8f, 0.3f, 1}, {3, -1, 0}, 0},
        {"cube", {0.2f, 0.4f, 0.9f, 1}, {0, -1, -4}, 0},
    };
    for (const Solid& solid : solids) {
        SCOPED_TRACE(solid.name);
        const DrawnPart* drawn = nullptr;
        for (const DrawnPart& part : parts)
            if (part.color == solid.color) drawn = &part;
        ASSERT_NE(drawn, nullptr);
        const std::vector<VertexPN> vertices = verticesOf(drawn->vao);
        ASSERT_FALSE(vertices.empty());
        int inward = 0, offRadius = 0;
        for (const VertexPN& v : vertices) {
            const glm::vec3 world = glm::vec3(drawn->model * glm::vec4(v.position, 1.0f));
            const glm::vec3 normal = glm::mat3(drawn->model) * v.normal;
            if (glm::dot(normal, world - solid.centre) <= 0.0f) ++inward;
            if (solid.radius > 0.0f &&
                glm::length(normal - (world - solid.centre) / solid.radius) > 1e-4f)
                ++offRadius;
        }
        EXPECT_EQ(inward, 0) << "of " << vertices.size() << " normals";
        EXPECT_EQ(offRadius, 0) << "of " << vertices.size() << " normals";
    }
}

// The lamp goes round y at 4 units from it, 2 up, from +z towards +x at 30 degrees a
// second; the bulb drawn last marks it.
TEST_F(SceneMotion, LightsSceneLampCirclesFromPlusZTowardsPlusX) {
    velaro::test::ScenePtr lights = velaro::test::makeScene("lights");
    ASSERT_TRUE(lights);
    const struct {
        int ms;
        glm::vec3 lamp;
    } moments[] = {
        {0, {0.0f, 2.0f, 4.0f}},
        {1000, {2.0f, 2.0f, 3.464102f}},  // 30 degrees: 4 sin 30, 4 cos 30
        {3000, {4.0f, 2.0f, 0.0f}},       // 90 degrees
    };
    int now = 0;
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.ms);
        seekScene(*lights, now, moment.ms);
        now = moment.ms;
        const std::vector<DrawnPart> parts = drawnParts(*lights, programs.light);
        ASSERT_EQ(parts.size(), 5u);
        const glm::vec3 bulb(parts.back().model[3]);
        EXPECT_NEAR(bulb.x, moment.lamp.x, 1e-3f);
        EXPECT_NEAR(bulb.y, moment.lamp.y, 1e-3f);
        EXPECT_NEAR(bulb.z, moment.lamp.z, 1e-3f);
    }
}
