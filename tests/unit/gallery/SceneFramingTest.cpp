// Each moving scene keeps its whole motion inside its own framing: at every sampled time of
// its period the picture's outermost pixels are background white while something is drawn.
#include <gtest/gtest.h>

#include "gallery/SceneTime.h"
#include "tests/unit/gallery/ScenePictures.h"

using namespace velaro;

namespace {

struct Motion {
    const char* scene;
    int periodMs;  // the whole motion repeats after this
    int everyMs;   // sampled this often
};

// The car drives from -2 to 2 and back at one unit a second (and overshoots by a step); the
// mobile turns at 18 degrees a second; the robot's joints share a 9 s cycle; the planet
// orbits at 10 degrees a second and the moon, at 80, goes round it every 4.5 s; the glyph
// loops every 6 s; the lamp circles at 30 degrees a second.
const Motion kMotions[] = {
    {"mobile", 20000, 500}, {"car", 8400, 200}, {"robot", 9000, 250},
    {"solar", 36000, 250},  {"sa", 6000, 100},  {"lights", 12000, 500},
};

constexpr int kSide = 64;  // pixels: enough to see an edge, cheap to draw

}  // namespace

TEST(SceneFraming, WholeMotionStaysInsideThePicture) {
    velaro::test::GalleryPrograms programs;
    ASSERT_TRUE(programs.linked());
    velaro::test::Offscreen target(kSide);
    ASSERT_TRUE(target.complete());
    for (const Motion& motion : kMotions) {
        SCOPED_TRACE(motion.scene);
        velaro::test::ScenePtr scene = velaro::test::makeScene(motion.scene);
        ASSERT_TRUE(scene);
        for (int t = 0; t <= motion.periodMs; t += motion.everyMs) {
            seekScene(*scene, t == 0 ? 0 : t - motion.everyMs, t);
            const velaro::test::Picture picture =
                target.render(*scene, programs.programFor(*scene));
            EXPECT_TRUE(picture.borderWhite()) << "cut at the edge at " << t << " ms";
            EXPECT_FALSE(picture.blank()) << "nothing drawn at " << t << " ms";
        }
    }
}
