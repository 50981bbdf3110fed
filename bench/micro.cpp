// What start-up spends in our own code: each start-up shape, each model's construction,
// the shader program's build and the camera's view computation. Shapes make GL calls in
// their constructors, so the context is made as the viewer makes its own. Run from the
// build folder, which holds the shader files.
#include <GL/glew.h>  // before any other GL header

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "camera/Camera.h"
#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Quad.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "platform/desktop/Window.h"
#include "shading/Shader.h"
#include "shading/ShaderProgram.h"

using namespace velaro;

namespace {

// The next names the driver hands out, so that everything made in between can be deleted
// again and the driver's memory stays flat across iterations (no class deletes its own).
struct GlNames {
    GLuint buffer = 0;
    GLuint array = 0;
    static GlNames next() {
        GlNames names;
        glGenBuffers(1, &names.buffer);
        glDeleteBuffers(1, &names.buffer);
        glGenVertexArrays(1, &names.array);
        glDeleteVertexArrays(1, &names.array);
        return names;
    }
};

void deleteSince(const GlNames& first) {
    const GlNames last = GlNames::next();
    for (GLuint name = first.buffer; name < last.buffer; ++name) glDeleteBuffers(1, &name);
    for (GLuint name = first.array; name < last.array; ++name) glDeleteVertexArrays(1, &name);
}

// Constructs with make() per iteration; the object's deletion and GL clean-up are not timed.
template <typename Make>
void constructed(benchmark::State& state, Make make) {
    std::ostringstream sink;  // destructors print a line each
    std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        state.PauseTiming();
        const GlNames first = GlNames::next();
        state.ResumeTiming();
        auto* object = make();
        benchmark::DoNotOptimize(object);
        glFinish();  // what the driver defers belongs to the construction
        state.PauseTiming();
        delete object;
        deleteSince(first);
        sink.str("");
        state.ResumeTiming();
    }
    std::cout.rdbuf(console);
}

// The shapes and arguments of start-up's shape list.
void BM_Quad(benchmark::State& s) {
    constructed(s, [] { return new Quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5.0f, 5.0f); });
}
void BM_Cube(benchmark::State& s) {
    constructed(s, [] { return new Cube({0, 0, 0}, 4.5f); });
}
void BM_Sphere(benchmark::State& s) {
    constructed(s, [] { return new Sphere({0, 0, 0}, 4.5f, 16, 16); });
}
void BM_Cylinder(benchmark::State& s) {
    constructed(s, [] { return new Cylinder({0, 0, 0}, 4.5f, 4.0f, 16); });
}
void BM_Torus(benchmark::State& s) {
    constructed(s, [] { return new Torus({0, 0, 0}, 4.0f, 1.0f, 32, 16); });
}
void BM_Parallelpiped(benchmark::State& s) {
    constructed(s, [] { return new Parallelpiped({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0}); });
}
BENCHMARK(BM_Quad);
BENCHMARK(BM_Cube);
BENCHMARK(BM_Sphere);
BENCHMARK(BM_Cylinder);
BENCHMARK(BM_Torus);
BENCHMARK(BM_Parallelpiped);

template <typename Model>
void BM_Model(benchmark::State& s) {
    constructed(s, [] { return new Model(); });
}
BENCHMARK(BM_Model<SimpleCar>)->Name("BM_SimpleCar");
BENCHMARK(BM_Model<SimpleRobot>)->Name("BM_SimpleRobot");
BENCHMARK(BM_Model<SimpleSolar>)->Name("BM_SimpleSolar");
BENCHMARK(BM_Model<SimpleMobile>)->Name("BM_SimpleMobile");

// Reading, compiling and linking the two shader files: mostly the driver's compiler.
void BM_ShaderProgram(benchmark::State& state) {
    for (auto _ : state) {
        ShaderProgram program;
        Shader shaders[2];
        program.create();
        shaders[0].compile("BasicShading.vert", GL_VERTEX_SHADER);
        shaders[1].compile("BasicShading.frag", GL_FRAGMENT_SHADER);
        program.attach(shaders[0]);
        program.attach(shaders[1]);
        program.link();
        state.PauseTiming();
        shaders[0].destroy();
        shaders[1].destroy();
        program.destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShaderProgram)->Unit(benchmark::kMillisecond);

void BM_CameraLookAt(benchmark::State& state) {
    Camera camera(Camera::kFlyMode);
    for (auto _ : state) benchmark::DoNotOptimize(camera.lookAt({0, 0, 25}, {0, 0, 0}, {0, 1, 0}));
}
BENCHMARK(BM_CameraLookAt);

// What every frame asks of the camera.
void BM_CameraComputeViewMatrix(benchmark::State& state) {
    Camera camera(Camera::kFlyMode);
    camera.lookAt({0, 0, 25}, {0, 0, 0}, {0, 1, 0});
    for (auto _ : state) benchmark::DoNotOptimize(camera.computeViewMatrix());
}
BENCHMARK(BM_CameraComputeViewMatrix);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velaro::openWindow(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
