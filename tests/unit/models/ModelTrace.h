#pragma once

// What a model's draw should send to GL, written as the sequence of calls that the recorder
// sees, and a comparison that names the first call that differs. The matrices come from the
// caller, worked out for the state at hand: never from the model's own fields.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/GeometryPositionNormal.h"
#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "tests/support/GlRecorder.h"

namespace velaro::test {

// One recorded call; args are checked only when the expectation gives them.
struct Step {
    std::string function;
    std::string uniform;
    std::vector<long long> args;
    std::vector<float> values;
};

inline std::string describe(const Step& step) {
    std::ostringstream text;
    text << step.function;
    if (!step.uniform.empty()) text << " " << step.uniform;
    for (long long arg : step.args) text << " " << arg;
    if (!step.values.empty()) {
        text << " [";
        for (float value : step.values) text << " " << value;
        text << " ]";
    }
    return text.str();
}

// Every recorded call but the uniform lookups, which depend on how names are resolved.
inline std::vector<Step> recordedSteps(const GlRecorder& recorder) {
    std::vector<Step> steps;
    for (const GlCall& call : recorder.calls())
        if (call.function != "glGetUniformLocation")
            steps.push_back({call.function, call.uniform, call.args, call.values});
    return steps;
}

// The expected calls of a draw, built entry by entry.
class Expected {
public:
    Expected& use(GLuint program) {
        steps.push_back({"glUseProgram", "", {static_cast<long long>(program)}, {}});
        return *this;
    }
    Expected& matrix(const char* name, const glm::mat4& value) {
        const float* first = glm::value_ptr(value);
        steps.push_back({"glUniformMatrix4fv", name, {}, std::vector<float>(first, first + 16)});
        return *this;
    }
    Expected& color(const glm::vec4& value) {
        steps.push_back(
            {"glUniform4fv", "gMaterialDiffuseColor", {}, {value.r, value.g, value.b, value.a}});
        return *this;
    }
    // A solid draw of the shape: its vertex array, then one glDrawArrays; nothing for null.
    Expected& draw(const GeometryPositionNormal* shape, GLenum mode, long long count) {
        if (!shape) return *this;
        steps.push_back({"glBindVertexArray", "", {static_cast<long long>(shape->vao)}, {}});
        steps.push_back({"glDrawArrays", "", {static_cast<long long>(mode), 0, count}, {}});
        return *this;
    }
    Expected& call(const char* function, std::vector<long long> args) {
        steps.push_back({function, "", std::move(args), {}});
        return *this;
    }

    std::vector<Step> steps;
};

inline testing::AssertionResult sameSteps(const std::vector<Step>& actual,
                                          const std::vector<Step>& expected) {
    const size_t common = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < common; ++i) {
        const Step& a = actual[i];
        const Step& e = expected[i];
        bool same = a.function == e.function && a.uniform == e.uniform &&
                    (e.args.empty() || a.args == e.args) && a.values.size() == e.values.size();
        for (size_t k = 0; same && k < e.values.size(); ++k)
            same = std::fabs(a.values[k] - e.values[k]) <= 1e-5f * (1.0f + std::fabs(e.values[k]));
        if (!same)
            return testing::AssertionFailure()
                   << "call " << i << " is\n  " << describe(a) << "\nexpected\n  " << describe(e);
    }
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << actual.size() << " calls, expected " << expected.size() << "; first extra: "
               << describe(actual.size() > common ? actual[common] : expected[common]);
    return testing::AssertionSuccess();
}

// Vertex counts of the models' shapes: a box, a 32 by 16 torus, a 16 by 16 sphere, and
// cylinders of 16 and 4 slices (two vertices per slice plus the closing pair).
constexpr long long kBoxVertices = 36;
constexpr long long kTorusVertices = 3072;
constexpr long long kSphereVertices = 1088;
constexpr long long kCylinder16Vertices = 34;
constexpr long long kCylinder4Vertices = 10;

// Each model's draw table: the program made current, projection and view once, then per
// part its gModel (when it changes), its colour and its shape. The gModels are given, worked
// out by the caller for the model's state; the shapes come from the model, null or not.

// gModel of the four rods (one upload), the cube, the torus, the sphere and the cylinder.
inline Expected mobileDraw(const SimpleMobile& mobile, GLuint program, const glm::mat4& projection,
                           const glm::mat4& view, const glm::mat4 (&models)[5]) {
    Expected e;
    e.use(program).matrix("gProjection", projection).matrix("gView", view);
    e.matrix("gModel", models[0])
        .color({0, 1, 0, 1})
        .draw(mobile.parts[0], GL_TRIANGLES, kBoxVertices);
    e.color({0, 1, 0, 1}).draw(mobile.parts[1], GL_TRIANGLES, kBoxVertices);
    e.color({0, 0, 1, 1}).draw(mobile.parts[2], GL_TRIANGLES, kBoxVertices);
    e.color({1, 0, 0, 1}).draw(mobile.parts[3], GL_TRIANGLES, kBoxVertices);
    e.matrix("gModel", models[1])
        .color({1, 1, 0, 1})
        .draw(mobile.parts[4], GL_TRIANGLES, kBoxVertices);
    e.matrix("gModel", models[2])
        .color({0, 1, 1, 1})
        .draw(mobile.parts[5], GL_TRIANGLES, kTorusVertices);
    e.matrix("gModel", models[3])
        .color({1, 0, 1, 1})
        .draw(mobile.parts[6], GL_TRIANGLE_STRIP, kSphereVertices);
    e.matrix("gModel", models[4])
        .color({0.7f, 0.5f, 1, 1})
        .draw(mobile.parts[7], GL_TRIANGLE_STRIP, kCylinder4Vertices);
    return e;
}

// gModel of the body, then of wheels 0 to 3.
inline Expected carDraw(const SimpleCar& car, GLuint program, const glm::mat4& projection,
                        const glm::mat4& view, const glm::mat4 (&models)[5]) {
    const glm::vec4 wheelColors[4] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    Expected e;
    e.use(program).matrix("gProjection", projection).matrix("gView", view);
    e.matrix("gModel", models[0]).color({1, 0, 0, 1}).draw(car.body, GL_TRIANGLES, kBoxVertices);
    for (int i = 0; i < 4; ++i)
        e.matrix("gModel", models[i + 1])
            .color(wheelColors[i])
            .draw(car.wheel, GL_TRIANGLES, kTorusVertices);
    return e;
}

// gModel of the base, the lower segment and the upper segment.
inline Expected robotDraw(const SimpleRobot& robot, GLuint program, const glm::mat4& projection,
                          const glm::mat4& view, const glm::mat4 (&models)[3]) {
    Expected e;
    e.use(program).matrix("gProjection", projection).matrix("gView", view);
    e.matrix("gModel", models[0])
        .color({1, 0, 0, 1})
        .draw(robot.base, GL_TRIANGLE_STRIP, kCylinder16Vertices);
    e.matrix("gModel", models[1]).color({0, 1, 0, 1}).draw(robot.arm, GL_TRIANGLES, kBoxVertices);
    e.matrix("gModel", models[2]).color({0, 0, 1, 1}).draw(robot.arm, GL_TRIANGLES, kBoxVertices);
    return e;
}

// gModel of the sun, the planet and the moon.
inline Expected solarDraw(const SimpleSolar& solar, GLuint program, const glm::mat4& projection,
                          const glm::mat4& view, const glm::mat4 (&models)[3]) {
    Expected e;
    e.use(program).matrix("gProjection", projection).matrix("gView", view);
    e.matrix("gModel", models[0])
        .color({1, 1, 0, 1})
        .draw(solar.sun, GL_TRIANGLE_STRIP, kSphereVertices);
    e.matrix("gModel", models[1])
        .color({0, 1, 0, 1})
        .draw(solar.planet, GL_TRIANGLE_STRIP, kSphereVertices);
    e.matrix("gModel", models[2])
        .color({0.5f, 0.5f, 0.5f, 1})
        .draw(solar.moon, GL_TRIANGLE_STRIP, kSphereVertices);
    return e;
}

}  // namespace velaro::test
