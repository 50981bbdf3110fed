// How a seek moves a scene: whole 20 ms steps, then what is left; back in time, a rewind and
// the same steps from 0.
#include <gtest/gtest.h>

#include <vector>

#include "gallery/SceneTime.h"

namespace {

// Writes down what the seek asks of it: each update's ms, and -1 for a rewind.
class StepLog : public velaro::Scene {
public:
    StepLog() : Scene({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}) {}
    void update(float dt) override { calls.push_back(dt); }
    void rewind() override { calls.push_back(-1.0f); }
    void draw(velaro::ShaderProgram&, const glm::mat4&, const glm::mat4&) override {}

    std::vector<float> calls;
};

TEST(SceneTime, SeekGoesInWholeStepsThenTheRest) {
    const struct {
        const char* name;
        int fromMs, toMs;
        std::vector<float> calls;
    } seeks[] = {
        {"whole steps", 0, 60, {20, 20, 20}},
        {"steps and a rest", 0, 50, {20, 20, 10}},
        {"less than a step", 0, 7, {7}},
        {"from an odd time", 13, 58, {20, 20, 5}},
        {"one ms short of a step", 0, 39, {20, 19}},
        {"nowhere", 40, 40, {}},
        {"back: rewind, then from 0", 75, 30, {-1, 20, 10}},
        {"back to 0", 75, 0, {-1}},
    };
    for (const auto& seek : seeks) {
        SCOPED_TRACE(seek.name);
        StepLog scene;
        velaro::seekScene(scene, seek.fromMs, seek.toMs);
        EXPECT_EQ(scene.calls, seek.calls);
    }
}

}  // namespace
