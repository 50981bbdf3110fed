#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <memory>
#include <utility>

#include "gallery/PathLine.h"
#include "gallery/Scene.h"
#include "gallery/SceneTable.h"
#include "geometry/Circle.h"
#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Quad.h"
#include "geometry/Sa.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "geometry/Triangle.h"
#include "models/ModelDrawing.h"
#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "shading/DirectionalLight.h"
#include "shading/PointLight.h"

namespace velaro {

namespace {

const glm::mat4 kIdentity(1.0f);
const glm::vec3 kBlack(0.0f);

// Runs make with stdout muted: the glyph's constructor announces the temporaries it
// destroys, and the gallery's stdout carries only its own report.
template <typename Make>
auto quietly(Make make) {
    std::cout.setstate(std::ios::badbit);
    auto made = make();
    std::cout.clear();
    return made;
}

// The models move only while animating; the gallery shows them moving.
void prepare(SimpleCar& car) {
    car.animating = true;
}
void prepare(SimpleMobile& mobile) {
    mobile.animating = true;
}
void prepare(SimpleSolar&) {}       // always moves
void prepare(SimpleRobot& robot) {  // holds a pose: its update only rebuilds the matrices
    robot.baseAngle = 30.0f;        // degrees
    robot.lowerArmAngle = 35.0f;
    robot.upperArmAngle = -80.0f;
}

// One of the four models, drawn and advanced by its own operations.
template <typename Model>
class ModelScene : public Scene {
public:
    ModelScene(glm::vec3 eye_, glm::vec3 center_) : Scene(eye_, center_, kBlack) {
        prepare(model);
        model.update(0.0f);  // the matrices of the pose at time 0
    }
    void update(float dt) override { model.update(dt); }
    void rewind() override {}  // TODO(scenes): the model's state at time 0
    void draw(ShaderProgram& program, const glm::mat4& projection, const glm::mat4& view) override {
        model.draw(&program, projection, view, kIdentity);
    }

private:
    Model model;
};

// One shape, still, in its own colour.
class ShapeScene : public Scene {
public:
    ShapeScene(GeometryPositionNormal* shape_, glm::vec3 color_, glm::vec3 eye_, glm::vec3 center_)
        : Scene(eye_, center_, color_), shape(shape_) {}
    void update(float) override {}
    void rewind() override {}  // still
    void draw(ShaderProgram&, const glm::mat4&, const glm::mat4&) override { shape->draw(false); }

private:
    std::unique_ptr<GeometryPositionNormal> shape;
};

// The glyph travelling along its looping key-frame path, and the path itself.
class SaScene : public Scene {
public:
    SaScene()
        : Scene({1.5f, 2.0f, 7.0f}, {1.3f, 1.7f, 0.0f}, {0.9f, 0.3f, 0.1f}),
          glyph(quietly([] { return std::make_unique<Sa>(glm::vec3(0.0f)); })),
          line(*glyph->path, kPathSamples),
          clock(0.0f) {
        glyph->moving = true;
    }
    ~SaScene() override { delete glyph->path; }  // the glyph leaves its path to its owner

    void update(float dt) override {
        clock += dt;
        glyph->update(clock);
    }
    void rewind() override { clock = 0.0f; }
    void draw(ShaderProgram& program, const glm::mat4&, const glm::mat4&) override {
        glyph->draw(false);
        program.setUniform("gMaterialDiffuseColor", glm::vec4(kPathColor, 1.0f));
        line.draw();
    }

private:
    static constexpr int kPathSamples = 240;  // points along the curve
    const glm::vec3 kPathColor{0.1f, 0.1f, 0.6f};

    std::unique_ptr<Sa> glyph;
    PathLine line;
    float clock;  // ms since the start: the path takes absolute times
};

// Four solids on a floor, lit through the two light records by the light shaders.
class LightsScene : public Scene {
public:
    LightsScene()
        : Scene({0.0f, 8.0f, 16.0f}, {0.0f, -0.5f, -1.0f}, {0.8f, 0.8f, 0.8f}),
          floor({0.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 14.0f, 14.0f),
          sphere({-3.0f, 0.0f, 0.0f}, 2.0f, 24, 24),
          torus({3.0f, -1.0f, 0.0f}, 2.0f, 0.8f, 32, 16),
          cube({0.0f, -1.0f, -4.0f}, 2.0f),
          bulb({0.0f, 0.0f, 0.0f}, 0.25f, 8, 8),
          sun({1.0f, 0.95f, 0.85f}, glm::normalize(glm::vec3(-1.0f, -2.0f, -1.0f)), 0.15f),
          lamp({1.0f, 0.5f, 0.1f}, {0.0f, 2.0f, 3.0f}, 0.0f, 1.0f, 0.1f, 0.03f),
          angle(0.0f) {}

    void rewind() override { update(-angle / kLampSpeed); }
    void update(float dt) override {
        angle += dt * kLampSpeed;
        const float radians = glm::radians(angle);
        lamp.position = glm::vec3(4.0f * glm::sin(radians), 2.0f, 4.0f * glm::cos(radians));
    }
    void draw(ShaderProgram& program, const glm::mat4&, const glm::mat4&) override {
        sun.upload(&program, "gDirectionalLight");
        lamp.upload(&program, "gPointLight");
        drawPart(program, {0.8f, 0.8f, 0.8f, 1.0f}, &floor);
        drawPart(program, {0.9f, 0.2f, 0.2f, 1.0f}, &sphere);
        drawPart(program, {0.2f, 0.8f, 0.3f, 1.0f}, &torus);
        drawPart(program, {0.2f, 0.4f, 0.9f, 1.0f}, &cube);
        // The bulb marks the point light; its own light falls on it from inside.
        drawPart(program, glm::translate(kIdentity, lamp.position), {1.0f, 1.0f, 1.0f, 1.0f},
                 &bulb);
    }
    ShaderPair shaders() const override { return ShaderPair::kLight; }

private:
    static constexpr float kLampSpeed = 0.03f;  // degrees per ms

    Quad floor;
    Sphere sphere;
    Torus torus;
    Cube cube;
    Sphere bulb;
    DirectionalLight sun;
    PointLight lamp;
    float angle;  // degrees, the lamp's circle about y
};

template <typename Made, typename... Args>
std::unique_ptr<Scene> make(Args&&... args) {
    return std::make_unique<Made>(std::forward<Args>(args)...);
}

}  // namespace

// The models in their own colours at their own sizes, then every shape class with velaro's
// start-up parameters where it makes one.
const SceneEntry kSceneTable[kSceneCount] = {
    {"mobile",
     [] {
         return make<ModelScene<SimpleMobile>>(glm::vec3(0.0f, 2.0f, 33.0f),
                                               glm::vec3(0.0f, -0.5f, 0.0f));
     }},
    {"car",
     [] {
         return make<ModelScene<SimpleCar>>(glm::vec3(0.0f, 1.8f, 6.0f),
                                            glm::vec3(0.0f, 0.3f, 0.0f));
     }},
    {"robot",
     [] {
         return make<ModelScene<SimpleRobot>>(glm::vec3(3.0f, 3.0f, 11.0f),
                                              glm::vec3(0.0f, 0.8f, 0.0f));
     }},
    {"solar",
     [] {
         return make<ModelScene<SimpleSolar>>(glm::vec3(0.0f, 13.0f, 21.0f),
                                              glm::vec3(0.0f, 0.0f, 0.0f));
     }},
    {"triangle",
     [] {
         return make<ShapeScene>(
             new Triangle({0, 0, 0}, {-4.0f, -3.0f, 0}, {4.0f, -3.0f, 0}, {0, 4.0f, 0}),
             glm::vec3(0.9f, 0.5f, 0.1f), glm::vec3(0.0f, 0.0f, 14.0f),
             glm::vec3(0.0f, 0.5f, 0.0f));
     }},
    {"circle",
     [] {
         return make<ShapeScene>(new Circle({0, 0, 0}, 4.0f, 32), glm::vec3(0.2f, 0.6f, 0.9f),
                                 glm::vec3(0.0f, 0.0f, 13.0f), glm::vec3(0.0f, 0.0f, 0.0f));
     }},
    {"quad",
     [] {
         return make<ShapeScene>(new Quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5.0f, 5.0f),
                                 glm::vec3(0.3f, 0.8f, 0.3f), glm::vec3(2.0f, 1.5f, 9.0f),
                                 glm::vec3(0, 0, 1));
     }},
    {"cube",
     [] {
         return make<ShapeScene>(new Cube({0, 0, 0}, 4.5f), glm::vec3(0.9f, 0.8f, 0.1f),
                                 glm::vec3(6.0f, 5.0f, 8.0f), glm::vec3(0, 0, 0));
     }},
    {"sphere",
     [] {
         return make<ShapeScene>(new Sphere({0, 0, 0}, 4.5f, 16, 16), glm::vec3(0.8f, 0.2f, 0.8f),
                                 glm::vec3(5.0f, 4.0f, 11.0f), glm::vec3(0, 0, 0));
     }},
    {"cylinder",
     [] {
         return make<ShapeScene>(new Cylinder({0, 0, 0}, 4.5f, 4.0f, 16),
                                 glm::vec3(0.6f, 0.5f, 1.0f), glm::vec3(6.0f, 7.0f, 11.0f),
                                 glm::vec3(0, 0, 0));
     }},
    {"torus",
     [] {
         return make<ShapeScene>(new Torus({0, 0, 0}, 4.0f, 1.0f, 32, 16),
                                 glm::vec3(0.1f, 0.8f, 0.8f), glm::vec3(0.0f, 8.0f, 10.0f),
                                 glm::vec3(0, 0, 0));
     }},
    {"parallelepiped",
     [] {
         return make<ShapeScene>(new Parallelpiped({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0}),
                                 glm::vec3(0.9f, 0.3f, 0.3f), glm::vec3(-5.0f, 7.0f, 14.0f),
                                 glm::vec3(3.75f, 3.5f, 1.5f));
     }},
    {"sa", [] { return make<SaScene>(); }},
    {"lights", [] { return make<LightsScene>(); }},
};

const char* sceneName(int scene) {
    return kSceneTable[scene].name;
}

int findScene(const std::string& name) {
    for (int i = 0; i < kSceneCount; ++i) {
        if (name == kSceneTable[i].name) return i;
    }
    return -1;
}

SceneList makeScenes() {
    SceneList scenes;
    for (const SceneEntry& entry : kSceneTable) scenes.push_back(entry.make());
    return scenes;
}

}  // namespace velaro
