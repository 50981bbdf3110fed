#include <GL/glew.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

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
void prepare(SimpleSolar&) {}  // always moves

// When each model's motion comes round again, in ms: the mobile turns 18 degrees a second;
// the car drives 4 units at 1 a second and back; the solar system's slowest turns (the sun's
// spin and the planet's orbit, 10 degrees a second) take 36 s, which the faster ones divide.
int periodOf(const SimpleMobile&) {
    return 20000;
}
int periodOf(const SimpleCar&) {
    return 8000;
}
int periodOf(const SimpleSolar&) {
    return 36000;
}

// The state fields back at their construction values: a model never makes GL objects
// outside its constructor, so it is put back in place rather than built again.
void reset(SimpleCar& car) {
    car.position = glm::vec3(-2.0f, 0.0f, 0.0f);
    car.speed = 1.0f;
    car.wheelAngle = 0.0f;
}
void reset(SimpleMobile& mobile) {
    mobile.angle = 0.0f;
}
void reset(SimpleSolar& solar) {
    solar.sunSpin = 0.0f;
    solar.planetSpin = 0.0f;
    solar.planetOrbit = 0.0f;
    solar.moonSpin = 0.0f;
    solar.moonOrbit = 0.0f;
}

// Each model's parts from its public fields, with the matrices its draw multiplies, in
// its order: the probe draws these, so they must land where the picture's parts do. The
// colours are those the draw sends.
const glm::vec3 kYAxis(0.0f, 1.0f, 0.0f);

Part part(const char* name, int parent, const glm::mat4& local, std::vector<JointAngle> joints,
          glm::vec4 color, std::function<void()> draw) {
    Part made;
    made.name = name;
    made.parent = parent;
    made.local = local;
    made.joints = std::move(joints);
    made.color = color;
    made.draw = std::move(draw);
    return made;
}

std::function<void()> drawOf(GeometryPositionNormal* shape) {
    return [shape] { shape->draw(false); };
}

PartTree partsOf(SimpleCar& car) {
    PartTree tree;
    const int body = tree.add(
        part("car body", -1, car.transform, {}, {1.0f, 0.0f, 0.0f, 1.0f}, drawOf(car.body)));
    // In the order of the model's wheel offsets; its front is +x, where it first drives.
    const char* const names[4] = {"wheel back left", "wheel back right", "wheel front left",
                                  "wheel front right"};
    const glm::vec4 colors[4] = {{0.0f, 1.0f, 0.0f, 1.0f},
                                 {0.0f, 1.0f, 0.0f, 1.0f},
                                 {0.0f, 0.0f, 1.0f, 1.0f},
                                 {0.0f, 0.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        tree.add(part(names[i], body, car.wheelTransforms[i], {{"wheel angle", car.wheelAngle}},
                      colors[i], drawOf(car.wheel)));
    }
    return tree;
}

PartTree partsOf(SimpleMobile& mobile) {
    PartTree tree;
    // The whole mobile's turn carries everything; the rods draw with it alone.
    const int whole = tree.add(
        part("mobile", -1, mobile.transform, {{"turn about y", mobile.angle}}, {}, nullptr));
    const char* const rods[4] = {"suspension rod", "rod 1", "rod 2", "rod 3"};
    const glm::vec4 rodColors[4] = {{0.0f, 1.0f, 0.0f, 1.0f},
                                    {0.0f, 1.0f, 0.0f, 1.0f},
                                    {0.0f, 0.0f, 1.0f, 1.0f},
                                    {1.0f, 0.0f, 0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        tree.add(part(rods[i], whole, kIdentity, {}, rodColors[i], drawOf(mobile.parts[i])));
    const float angle = mobile.angle;
    tree.add(part("cube", whole, mobile.childTransforms[0], {{"spin about z", angle}},
                  {1.0f, 1.0f, 0.0f, 1.0f}, drawOf(mobile.parts[4])));
    tree.add(part("torus", whole, mobile.childTransforms[1], {{"spin about y", angle}},
                  {0.0f, 1.0f, 1.0f, 1.0f}, drawOf(mobile.parts[5])));
    const int sphere =
        tree.add(part("sphere", whole, mobile.childTransforms[2], {{"spin about y", angle}},
                      {1.0f, 0.0f, 1.0f, 1.0f}, drawOf(mobile.parts[6])));
    tree.add(part("cylinder", sphere, mobile.childTransforms[3], {{"spin about y", angle}},
                  {0.7f, 0.5f, 1.0f, 1.0f}, drawOf(mobile.parts[7])));
    return tree;
}

PartTree partsOf(SimpleRobot& robot) {
    PartTree tree;
    const int base = tree.add(part("base", -1, robot.baseTransform, {{"base", robot.baseAngle}},
                                   {1.0f, 0.0f, 0.0f, 1.0f}, drawOf(robot.base)));
    const int lower = tree.add(part("lower arm", base, robot.lowerArmTransform,
                                    {{"lower arm", robot.lowerArmAngle}}, {0.0f, 1.0f, 0.0f, 1.0f},
                                    drawOf(robot.arm)));
    tree.add(part("upper arm", lower, robot.upperArmTransform, {{"upper arm", robot.upperArmAngle}},
                  {0.0f, 0.0f, 1.0f, 1.0f}, drawOf(robot.arm)));
    return tree;
}

PartTree partsOf(SimpleSolar& solar) {
    PartTree tree;
    tree.add(part("sun", -1, solar.sunTransform, {{"spin", solar.sunSpin}},
                  {1.0f, 1.0f, 0.0f, 1.0f}, drawOf(solar.sun)));
    // The model keeps the planet's and the moon's matrices whole, both from the model's
    // origin; the orbit they share is their parent here, as the model's update builds it.
    const glm::mat4 onOrbit = rotation(solar.planetOrbit, kYAxis) * translation(0.0f, 0.0f, 10.0f);
    const int orbit =
        tree.add(part("planet's orbit", -1, onOrbit, {{"orbit", solar.planetOrbit}}, {}, nullptr));
    tree.add(part("planet", orbit, rotation(solar.planetSpin, kYAxis), {{"spin", solar.planetSpin}},
                  {0.0f, 1.0f, 0.0f, 1.0f}, drawOf(solar.planet)));
    const int moon =
        tree.add(part("moon", orbit,
                      rotation(solar.moonOrbit, kYAxis) * translation(0.0f, 0.0f, 2.0f) *
                          rotation(solar.moonSpin, kYAxis),
                      {{"orbit", solar.moonOrbit}, {"spin", solar.moonSpin}},
                      {0.5f, 0.5f, 0.5f, 1.0f}, drawOf(solar.moon)));
    // The model multiplies the same factors grouped from the left: the matrix it draws with
    // may differ from the product above in the last bits, and the probe must draw the moon
    // exactly where the picture has it.
    tree[moon].model = solar.moonTransform;
    return tree;
}

// One of the models that move by themselves, drawn and advanced by its own operations.
template <typename Model>
class ModelScene : public Scene {
public:
    ModelScene(glm::vec3 eye_, glm::vec3 center_) : Scene(eye_, center_, kBlack) {
        prepare(model);
        model.update(0.0f);  // the matrices of the pose at time 0
    }
    void update(float dt) override { model.update(dt); }
    int periodMs() const override { return periodOf(model); }
    void rewind() override {
        reset(model);
        model.update(0.0f);
    }
    void draw(ShaderProgram& program, const glm::mat4& projection, const glm::mat4& view) override {
        model.draw(&program, projection, view, kIdentity);
    }
    PartTree parts() override { return partsOf(model); }

private:
    Model model;
};

// The robot arm, whose own update only rebuilds its matrices from its three angles: the
// scene swings each joint with the clock, at periods that differ so that the arm never
// repeats a simple back-and-forth, plus whatever the keys have turned it by.
class RobotScene : public Scene {
public:
    RobotScene(glm::vec3 eye_, glm::vec3 center_)
        : Scene(eye_, center_, kBlack), offsets{0.0f, 0.0f, 0.0f}, clock(0.0f) {
        pose();
    }
    void update(float dt) override {
        clock = std::fmod(clock + dt, kCycleMs);  // kept small: the float clock stays exact
        pose();
    }
    void rewind() override {  // the keys' turns stay
        clock = 0.0f;
        pose();
    }
    bool turnJoint(Joint joint, float degrees) override {
        offsets[static_cast<int>(joint)] += degrees;
        pose();
        return true;
    }
    bool jointAngle(Joint joint, float& degrees) const override {
        const float angles[3] = {robot.baseAngle, robot.lowerArmAngle, robot.upperArmAngle};
        degrees = angles[static_cast<int>(joint)];
        return true;
    }
    int periodMs() const override { return static_cast<int>(kCycleMs); }
    void draw(ShaderProgram& program, const glm::mat4& projection, const glm::mat4& view) override {
        robot.draw(&program, projection, view, kIdentity);
    }
    PartTree parts() override { return partsOf(robot); }

private:
    // Each joint's swing: the angle it swings about, how far each way and in what time,
    // all in degrees and ms. The periods divide kCycleMs.
    struct Swing {
        float middle, reach, periodMs;
    };
    static constexpr float kCycleMs = 9000.0f;
    static constexpr Swing kBaseSwing{30.0f, 60.0f, 9000.0f};
    static constexpr Swing kLowerSwing{25.0f, 25.0f, 4500.0f};
    static constexpr Swing kUpperSwing{-70.0f, 40.0f, 3000.0f};

    float angle(const Swing& swing) const {
        const double turn = 2.0 * kPi * static_cast<double>(clock / swing.periodMs);
        return swing.middle + swing.reach * static_cast<float>(std::sin(turn));
    }
    void pose() {
        robot.baseAngle = offsets[0] + angle(kBaseSwing);
        robot.lowerArmAngle = offsets[1] + angle(kLowerSwing);
        robot.upperArmAngle = offsets[2] + angle(kUpperSwing);
        robot.update(0.0f);
    }

    SimpleRobot robot;
    float offsets[3];  // degrees the keys added, indexed by Joint
    float clock;       // ms into the cycle
};

// One shape, still, in its own colour.
class ShapeScene : public Scene {
public:
    ShapeScene(const char* name_, GeometryPositionNormal* shape_, glm::vec3 color_, glm::vec3 eye_,
               glm::vec3 center_)
        : Scene(eye_, center_, color_), name(name_), shape(shape_) {}
    void update(float) override {}
    void rewind() override {}  // still
    void draw(ShaderProgram&, const glm::mat4&, const glm::mat4&) override { shape->draw(false); }
    PartTree parts() override {
        PartTree tree;
        tree.add(part(name, -1, kIdentity, {}, glm::vec4(color, 1.0f), drawOf(shape.get())));
        return tree;
    }

private:
    const char* name;  // what the one part is called
    std::unique_ptr<GeometryPositionNormal> shape;
};

// The glyph travelling along its looping key-frame path, and the path itself.
//
// Each update the glyph rebuilds its four boxes, and every box's generate makes a new buffer
// and vertex array and deletes nothing. This scene holds the only copy of its glyph, so it
// deletes the names each rebuild supersedes: the GL memory stays that of one glyph however
// long it runs. The boxes built at time 0 are kept for rewind, which may make no GL object.
// The glyph follows the path by absolute time, so it is rebuilt only when it is looked at
// (drawn or taken apart), not at each step of the clock: a seek over an hour makes one
// glyph, not 180,000.
class SaScene : public Scene {
public:
    SaScene()
        : Scene({2.1f, 2.45f, 8.6f}, {1.9f, 2.0f, 0.0f}, {0.9f, 0.3f, 0.1f}),
          glyph(quietly([] { return std::make_unique<Sa>(glm::vec3(0.0f)); })),
          line(*glyph->path, kPathSamples),
          clock(0.0f) {
        glyph->moving = true;
        for (int i = 0; i < kParts; ++i) atStart[i] = boxOf(glyph->parts[i]);
    }
    ~SaScene() override {
        for (int i = 0; i < kParts; ++i) {
            release(boxOf(glyph->parts[i]));
            deleteNames(atStart[i]);
        }
        delete glyph->path;  // the glyph leaves its path to its owner
    }

    void update(float dt) override {
        clock += dt;
        posed = false;
    }
    void rewind() override {
        clock = 0.0f;
        posed = true;  // the boxes of time 0, kept
        for (int i = 0; i < kParts; ++i) {
            release(boxOf(glyph->parts[i]));
            Parallelpiped& part = glyph->parts[i];
            part.position = atStart[i].position;
            part.buffer.id = atStart[i].buffer;
            part.vao = atStart[i].vao;
        }
        glyph->position = kStart;
    }
    int periodMs() const override { return kLoopMs; }
    void draw(ShaderProgram& program, const glm::mat4&, const glm::mat4&) override {
        pose();
        glyph->draw(false);
        program.setUniform("gMaterialDiffuseColor", glm::vec4(kPathColor, 1.0f));
        line.draw();
    }
    // The boxes are built where the glyph stands: their vertices are in world space already.
    PartTree parts() override {
        pose();
        PartTree tree;
        const int whole = tree.add(part("glyph", -1, kIdentity, {}, {}, nullptr));
        const char* const boxes[kParts] = {"stroke leaning right", "stroke leaning left", "stem",
                                           "short stroke"};
        for (int i = 0; i < kParts; ++i) {
            tree.add(part(boxes[i], whole, kIdentity, {}, glm::vec4(color, 1.0f),
                          drawOf(&glyph->parts[i])));
        }
        tree.add(
            part("path", -1, kIdentity, {}, glm::vec4(kPathColor, 1.0f), [this] { line.draw(); }));
        return tree;
    }

private:
    static constexpr int kParts = 4;
    static constexpr int kPathSamples = 240;  // points along the curve
    static constexpr int kLoopMs = 6000;      // the path's last key frame, where it loops
    const glm::vec3 kPathColor{0.1f, 0.1f, 0.6f};
    const glm::vec3 kStart{0.0f, 0.0f, 0.0f};  // the path's first key frame

    // What a box's generate replaces: where it stands and the GL names of its vertices.
    struct Box {
        glm::vec3 position;
        GLuint buffer;
        GLuint vao;
    };
    static Box boxOf(const Parallelpiped& part) {
        return {part.position, part.buffer.id, part.vao};
    }
    static void deleteNames(const Box& box) {
        glDeleteBuffers(1, &box.buffer);
        glDeleteVertexArrays(1, &box.vao);
    }
    // The glyph's boxes where the clock says, built once for each time they are looked at.
    void pose() {
        if (posed) return;
        posed = true;
        Box before[kParts];
        for (int i = 0; i < kParts; ++i) before[i] = boxOf(glyph->parts[i]);
        glyph->update(clock);
        for (int i = 0; i < kParts; ++i) {
            if (before[i].buffer != glyph->parts[i].buffer.id) release(before[i]);
        }
    }
    // Deletes a box's names unless they are the ones kept for rewind.
    void release(const Box& box) const {
        for (const Box& kept : atStart) {
            if (kept.buffer == box.buffer) return;
        }
        deleteNames(box);
    }

    std::unique_ptr<Sa> glyph;
    Box atStart[kParts];
    PathLine line;
    float clock;        // ms since the start: the path takes absolute times
    bool posed = true;  // the boxes stand where the clock says
};

// Four solids on a floor, lit through the two light records by the light shaders. Each is
// built about the origin and placed by its model matrix: the round shapes take their
// normals from the vertex's position, which is only outward about the origin.
class LightsScene : public Scene {
public:
    LightsScene()
        : Scene({0.0f, 11.0f, 21.0f}, {0.0f, -2.0f, -1.0f}, {0.8f, 0.8f, 0.8f}),
          floor({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 14.0f, 14.0f),
          sphere({0.0f, 0.0f, 0.0f}, 2.0f, 24, 24),
          torus({0.0f, 0.0f, 0.0f}, 2.0f, 0.8f, 32, 16),
          cube({0.0f, 0.0f, 0.0f}, 2.0f),
          bulb({0.0f, 0.0f, 0.0f}, 0.25f, 8, 8),
          sun({1.0f, 0.95f, 0.85f}, glm::normalize(glm::vec3(-1.0f, -2.0f, -1.0f)), 0.15f),
          lamp({1.0f, 0.5f, 0.1f}, {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0.1f, 0.03f),
          angle(0.0f) {
        placeLamp();
    }

    void rewind() override {
        angle = 0.0f;
        placeLamp();
    }
    void update(float dt) override {
        angle = std::fmod(angle + dt * kLampSpeed, 360.0f);
        placeLamp();
    }
    int periodMs() const override { return static_cast<int>(std::lround(360.0f / kLampSpeed)); }
    void uploadOwnUniforms(ShaderProgram& program) override {
        sun.upload(&program, "gDirectionalLight");
        lamp.upload(&program, "gPointLight");
    }
    void draw(ShaderProgram& program, const glm::mat4&, const glm::mat4&) override {
        drawPart(program, placed(kFloorAt), {0.8f, 0.8f, 0.8f, 1.0f}, &floor);
        drawPart(program, placed(kSphereAt), {0.9f, 0.2f, 0.2f, 1.0f}, &sphere);
        drawPart(program, placed(kTorusAt), {0.2f, 0.8f, 0.3f, 1.0f}, &torus);
        drawPart(program, placed(kCubeAt), {0.2f, 0.4f, 0.9f, 1.0f}, &cube);
        // The bulb marks the point light; its own light falls on it from inside.
        drawPart(program, placed(lamp.position), {1.0f, 1.0f, 1.0f, 1.0f}, &bulb);
    }
    PartTree parts() override {
        PartTree tree;
        tree.add(part("floor", -1, placed(kFloorAt), {}, {0.8f, 0.8f, 0.8f, 1.0f}, drawOf(&floor)));
        tree.add(
            part("sphere", -1, placed(kSphereAt), {}, {0.9f, 0.2f, 0.2f, 1.0f}, drawOf(&sphere)));
        tree.add(part("torus", -1, placed(kTorusAt), {}, {0.2f, 0.8f, 0.3f, 1.0f}, drawOf(&torus)));
        tree.add(part("cube", -1, placed(kCubeAt), {}, {0.2f, 0.4f, 0.9f, 1.0f}, drawOf(&cube)));
        tree.add(part("bulb", -1, placed(lamp.position), {{"lamp angle", angle}},
                      {1.0f, 1.0f, 1.0f, 1.0f}, drawOf(&bulb)));
        return tree;
    }
    ShaderPair shaders() const override { return ShaderPair::kLight; }

private:
    static constexpr float kLampSpeed = 0.03f;  // degrees per ms: once round in 12 s
    const glm::vec3 kFloorAt{0.0f, -2.0f, 0.0f};
    const glm::vec3 kSphereAt{-3.0f, 0.0f, 0.0f};
    const glm::vec3 kTorusAt{3.0f, -1.0f, 0.0f};
    const glm::vec3 kCubeAt{0.0f, -1.0f, -4.0f};

    static glm::mat4 placed(glm::vec3 where) { return glm::translate(kIdentity, where); }
    void placeLamp() {
        const float radians = glm::radians(angle);
        lamp.position = glm::vec3(4.0f * glm::sin(radians), 2.0f, 4.0f * glm::cos(radians));
    }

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
         return make<ModelScene<SimpleMobile>>(glm::vec3(0.0f, 0.0f, 33.0f),
                                               glm::vec3(0.0f, -2.5f, 0.0f));
     }},
    {"car",
     [] {
         return make<ModelScene<SimpleCar>>(glm::vec3(0.0f, 2.9f, 9.0f),
                                            glm::vec3(0.0f, 0.3f, 0.0f));
     }},
    {"robot",
     [] { return make<RobotScene>(glm::vec3(3.6f, 3.24f, 13.2f), glm::vec3(0.0f, 0.6f, 0.0f)); }},
    {"solar",
     [] {
         return make<ModelScene<SimpleSolar>>(glm::vec3(0.0f, 18.0f, 29.5f),
                                              glm::vec3(0.0f, -1.5f, 0.0f));
     }},
    {"triangle",
     [] {
         return make<ShapeScene>(
             "triangle", new Triangle({0, 0, 0}, {-4.0f, -3.0f, 0}, {4.0f, -3.0f, 0}, {0, 4.0f, 0}),
             glm::vec3(0.9f, 0.5f, 0.1f), glm::vec3(0.0f, 0.0f, 14.0f),
             glm::vec3(0.0f, 0.5f, 0.0f));
     }},
    {"circle",
     [] {
         return make<ShapeScene>("circle", new Circle({0, 0, 0}, 4.0f, 32),
                                 glm::vec3(0.2f, 0.6f, 0.9f), glm::vec3(0.0f, 0.0f, 13.0f),
                                 glm::vec3(0.0f, 0.0f, 0.0f));
     }},
    {"quad",
     [] {
         return make<ShapeScene>("quad", new Quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5.0f, 5.0f),
                                 glm::vec3(0.3f, 0.8f, 0.3f), glm::vec3(2.0f, 1.5f, 9.0f),
                                 glm::vec3(0, 0, 1));
     }},
    {"cube",
     [] {
         return make<ShapeScene>("cube", new Cube({0, 0, 0}, 4.5f), glm::vec3(0.9f, 0.8f, 0.1f),
                                 glm::vec3(6.0f, 5.0f, 8.0f), glm::vec3(0, 0, 0));
     }},
    {"sphere",
     [] {
         return make<ShapeScene>("sphere", new Sphere({0, 0, 0}, 4.5f, 16, 16),
                                 glm::vec3(0.8f, 0.2f, 0.8f), glm::vec3(5.0f, 4.0f, 11.0f),
                                 glm::vec3(0, 0, 0));
     }},
    {"cylinder",
     [] {
         return make<ShapeScene>("cylinder", new Cylinder({0, 0, 0}, 4.5f, 4.0f, 16),
                                 glm::vec3(0.6f, 0.5f, 1.0f), glm::vec3(6.0f, 7.0f, 11.0f),
                                 glm::vec3(0, 0, 0));
     }},
    {"torus",
     [] {
         return make<ShapeScene>("torus", new Torus({0, 0, 0}, 4.0f, 1.0f, 32, 16),
                                 glm::vec3(0.1f, 0.8f, 0.8f), glm::vec3(0.0f, 8.0f, 10.0f),
                                 glm::vec3(0, 0, 0));
     }},
    {"parallelepiped",
     [] {
         return make<ShapeScene>("parallelepiped",
                                 new Parallelpiped({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0}),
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
