// What a click on the picture costs before the probe's values can be shown: the scene's
// parts taken, the id pass drawn into its one-pixel target and read back, in a GL context
// made as the gallery's window makes its own. Per scene, at the scene's own framing, on a
// pixel of one of its parts; and the same through the session, which first draws the
// picture again to read its colour. Run from the build folder, which holds the shaders.
//   velaro_probe_bench [benchmark options], e.g. --benchmark_repetitions=20
#include <GL/glew.h>  // before any other GL header

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/Gallery.h"
#include "gallery/Options.h"
#include "gallery/PartProbe.h"
#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "platform/desktop/Window.h"

namespace {

const int kSide = 512;  // the window's, and the gallery's first
const char* const kScenes[] = {"robot", "mobile", "lights"};

// The middle of the picture: each of these scenes has a part there.
const int kX = kSide / 2;
const int kY = kSide / 2;

void BM_IdPass(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    std::cout.setstate(std::ios::badbit);  // the shapes announce their construction
    velaro::Gallery gallery;
    std::cout.clear();
    velaro::Scene& scene = *gallery.scenes[static_cast<size_t>(velaro::findScene(name))];
    velaro::Camera camera(velaro::Camera::kFlyMode);
    velaro::frameScene(camera, scene);
    const glm::mat4 projection = velaro::fittedProjection(kSide, kSide);
    const glm::mat4 view = camera.computeViewMatrix();
    velaro::PartProbe probe;
    if (!probe.ready()) {
        state.SkipWithError(probe.whyNotReady().c_str());
        return;
    }
    for (auto _ : state) {
        const velaro::ProbeResult hit =
            probe.probe(scene.parts(), projection, view, kSide, kSide, kX, kY);
        if (!hit.hit()) state.SkipWithError("the middle pixel hit nothing");
        benchmark::DoNotOptimize(hit.position);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_IdPass)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click as the window takes it: the picture drawn again, then the id pass.
void BM_SessionProbe(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    std::cout.setstate(std::ios::badbit);
    auto gallery = std::make_unique<velaro::Gallery>();
    std::cout.clear();
    velaro::Options options;
    options.scene = velaro::findScene(name);
    options.windowWidth = kSide;
    options.windowHeight = kSide;
    {
        velaro::Session session(*gallery, options, 0);
        for (auto _ : state) {
            const velaro::ProbeResult& hit = session.probe(kX, kY);
            if (!hit.hit()) state.SkipWithError("the middle pixel hit nothing");
            benchmark::DoNotOptimize(hit.position);
        }
    }
    state.SetLabel(name);
    std::cout.setstate(std::ios::badbit);
    gallery.reset();
    std::cout.clear();
}
BENCHMARK(BM_SessionProbe)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velaro::openWindow(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
