// Each scene's parts as a tree: names and parents, and model matrices that put the parts
// where the models' own geometry says they are, worked out here by hand.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gallery/PartTree.h"
#include "gallery/SceneTable.h"
#include "geometry/GeometryPositionNormal.h"
#include "tests/unit/gallery/ScenePictures.h"

namespace {

using velaro::Joint;
using velaro::PartTree;
using velaro::test::makeScene;
using velaro::test::ScenePtr;

const float kClose = 1e-4f;

glm::vec3 placed(const PartTree& tree, const std::string& name, glm::vec3 local) {
    const int index = tree.find(name);
    EXPECT_GE(index, 0) << name;
    if (index < 0) return glm::vec3(NAN);
    return glm::vec3(tree[index].model * glm::vec4(local, 1.0f));
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every scene has parts, each a child of one before it, and something that draws.
TEST(GalleryPartTree, EveryScenesPartsHangFromEarlierOnesAndSomeDraw) {
    for (int scene = 0; scene < velaro::kSceneCount; ++scene) {
        SCOPED_TRACE(velaro::sceneName(scene));
        const ScenePtr made = makeScene(velaro::sceneName(scene));
        const PartTree tree = made->parts();
        ASSERT_FALSE(tree.empty());
        int drawn = 0;
        for (int i = 0; i < tree.size(); ++i) {
            EXPECT_LT(tree[i].parent, i);
            EXPECT_FALSE(tree[i].name.empty());
            if (tree[i].draw) ++drawn;
        }
        EXPECT_GT(drawn, 0);
    }
}

// Where each part hangs, as the models are built.
TEST(GalleryPartTree, PartsHangWhereTheModelsHangThem) {
    const struct {
        const char* scene;
        const char* part;
        const char* path;
        int depth;
    } cases[] = {
        {"mobile", "rod 1", "mobile / rod 1", 1},
        {"mobile", "cylinder", "mobile / sphere / cylinder", 2},
        {"car", "wheel front left", "car body / wheel front left", 1},
        {"robot", "upper arm", "base / lower arm / upper arm", 2},
        {"solar", "moon", "planet's orbit / moon", 1},
        {"solar", "sun", "sun", 0},
        {"sphere", "sphere", "sphere", 0},
        {"lights", "floor", "floor", 0},
        {"sa", "stem", "glyph / stem", 1},
        {"sa", "path", "path", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.scene) + ": " + row.part);
        const ScenePtr scene = makeScene(row.scene);
        const PartTree tree = scene->parts();
        const int index = tree.find(row.part);
        ASSERT_GE(index, 0);
        EXPECT_EQ(tree.path(index), row.path);
        EXPECT_EQ(tree.depth(index), row.depth);
    }
    const ScenePtr robot = makeScene("robot");
    const PartTree tree = robot->parts();
    ASSERT_EQ(tree.children(tree.find("base")).size(), 1u);
    EXPECT_EQ(tree.children(tree.find("base"))[0], tree.find("lower arm"));
}

// A point of a part, taken to the world by its model matrix, against the same point placed
// by hand from the models' sizes and rates at a chosen time.
TEST(GalleryPartTree, ModelMatricesPutPartsWhereTheModelsDrawThem) {
    const double s10 = std::sin(10.0 * velaro::kPi / 180.0);
    const double c10 = std::cos(10.0 * velaro::kPi / 180.0);
    const struct {
        const char* scene;
        float ms;
        const char* part;
        glm::vec3 local;
        glm::vec3 world;
    } cases[] = {
        // From (-2, 0, 0) the body's front left wheel sits half a unit ahead and to the left.
        {"car", 0.0f, "wheel front left", {0, 0, 0}, {-1.5f, 0.0f, -0.5f}},
        // A unit along the body moves it a unit along x, and the wheel's rim point turns
        // 180 degrees clockwise about z, from (0.3, 0, 0) to (-0.3, 0, 0).
        {"car", 1000.0f, "wheel back right", {0.3f, 0, 0}, {-1.8f, 0.0f, 0.5f}},
        // The cylinder hangs 5 below the sphere, 3 below the rods' end at (0, 0, -4); after
        // 5 s the mobile has turned 90 degrees clockwise seen from above.
        {"mobile", 0.0f, "cylinder", {0, 0, 0}, {0.0f, -8.0f, -4.0f}},
        {"mobile", 5000.0f, "cylinder", {0, 0, 0}, {4.0f, -8.0f, 0.0f}},
        {"mobile", 5000.0f, "suspension rod", {1, 5, 0}, {0.0f, 5.0f, 1.0f}},
        // After 1 s the planet is 10 degrees round its orbit of 10, the moon 80 round its
        // orbit of 2 about the planet: 90 degrees from the z axis in all.
        {"solar", 1000.0f, "planet", {0, 0, 0}, {float(10 * s10), 0.0f, float(10 * c10)}},
        {"solar", 1000.0f, "moon", {0, 0, 0}, {float(10 * s10 + 2), 0.0f, float(10 * c10)}},
        // The lamp circles at radius 4, 2 up: a quarter of the way round after 3 s.
        {"lights", 3000.0f, "bulb", {0, 0, 0}, {4.0f, 2.0f, 0.0f}},
        {"lights", 0.0f, "cube", {0, 0, 0}, {0.0f, -1.0f, -4.0f}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.scene) + " at " + std::to_string(row.ms) + " ms: " + row.part);
        const ScenePtr scene = makeScene(row.scene);
        if (row.ms > 0.0f) scene->update(row.ms);
        expectNear(placed(scene->parts(), row.part, row.local), row.world, 1e-3f);
    }
}

// The robot posed by its keys' turns: base, lower and upper arm at 90, 90 and 0 degrees
// (they start at 30, 25 and -70). The lower arm lies along -x before the base turns it
// to +z; the upper one carries on straight, half as long.
TEST(GalleryPartTree, TheRobotsArmFollowsItsJoints) {
    const ScenePtr robot = makeScene("robot");
    robot->turnJoint(Joint::kBase, 60.0f);
    robot->turnJoint(Joint::kLowerArm, 65.0f);
    robot->turnJoint(Joint::kUpperArm, 70.0f);
    const PartTree tree = robot->parts();
    expectNear(placed(tree, "lower arm", {0, 0, 0}), {0.0f, 0.0f, 0.0f}, kClose);
    expectNear(placed(tree, "upper arm", {0, 0, 0}), {0.0f, 0.0f, 3.0f}, kClose);
    expectNear(placed(tree, "upper arm", {0, 3, 0}), {0.0f, 0.0f, 4.5f}, kClose);
    ASSERT_EQ(tree[tree.find("base")].joints.size(), 1u);
    EXPECT_NEAR(tree[tree.find("base")].joints[0].degrees, 90.0f, kClose);
    EXPECT_NEAR(tree[tree.find("upper arm")].joints[0].degrees, 0.0f, kClose);

    // Only the base turns, 30 degrees more: the upper arm's own matrix stays, its model
    // matrix carries the tip round with the base.
    const glm::mat4 upperLocal = tree[tree.find("upper arm")].local;
    robot->turnJoint(Joint::kBase, 30.0f);
    const PartTree turned = robot->parts();
    EXPECT_EQ(turned[turned.find("upper arm")].local, upperLocal);
    const double s120 = std::sin(120.0 * velaro::kPi / 180.0);
    expectNear(placed(turned, "upper arm", {0, 3, 0}), {2.25f, 0.0f, float(4.5 * s120)}, kClose);
    // Each model matrix is its parent's times its own.
    for (int i = 0; i < turned.size(); ++i) {
        if (turned[i].parent < 0) continue;
        const glm::mat4 product = turned[turned[i].parent].model * turned[i].local;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(turned[i].model[column][row], product[column][row], kClose);
    }
}

}  // namespace
