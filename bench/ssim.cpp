// The lesson metric's cost on one picture pair, the pair that tests/ssim/ssim_pairs writes
// (its lesson attempt: a lit sphere against the same without its ambient term), so that
// bench/ssim_bench.mjs times ssim.js on the very same bytes in the same run.
//   velaro_ssim_bench DIR [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gallery/Ssim.h"

namespace {

using velaro::Image;

constexpr const char* kPair = "no-ambient";
constexpr int kMaxSide = 4096;  // pixels, as the generator allows

Image g_reference;
Image g_theirs;

// Reads a raw RGBA file of the given size into RGB. On failure says why on stderr.
bool readRgba(const std::string& path, int width, int height, Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::perror(("velaro_ssim_bench: cannot read " + path).c_str());
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(pixels * 4 + 1);  // one more: a longer file is wrong too
    const std::size_t read = std::fread(rgba.data(), 1, rgba.size(), file);
    std::fclose(file);
    if (read != pixels * 4) {
        std::fprintf(stderr, "velaro_ssim_bench: %s is not %dx%d RGBA\n", path.c_str(), width,
                     height);
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t c = 0; c < 3; ++c) image.rgb[i * 3 + c] = rgba[i * 4 + c];
    }
    return true;
}

// pairs.json's size, read by its two leading fields rather than a JSON library.
bool readSize(const std::string& path, int& width, int& height) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        std::perror(("velaro_ssim_bench: cannot read " + path).c_str());
        return false;
    }
    const bool found = std::fscanf(file, "{\"width\": %d, \"height\": %d", &width, &height) == 2;
    std::fclose(file);
    if (!found || width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        std::fprintf(stderr, "velaro_ssim_bench: no size of 1 to %d a side at the start of %s\n",
                     kMaxSide, path.c_str());
        return false;
    }
    return true;
}

// What ssim.js is timed on beside it: one channel's SSIM map and its mean.
void BM_SsimOneChannel(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velaro::ssimChannel(g_reference, g_theirs, 0).mean());
    }
}
BENCHMARK(BM_SsimOneChannel)->Unit(benchmark::kMillisecond);

void BM_SsimThreeChannels(benchmark::State& state) {
    for (auto _ : state) {
        for (int channel = 0; channel < 3; ++channel) {
            benchmark::DoNotOptimize(velaro::ssimChannel(g_reference, g_theirs, channel).mean());
        }
    }
}
BENCHMARK(BM_SsimThreeChannels)->Unit(benchmark::kMillisecond);

// What a lesson's check runs per view: three channels, the per-pixel error and the score.
void BM_CompareImages(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velaro::compareImages(g_reference, g_theirs).score);
    }
}
BENCHMARK(BM_CompareImages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: velaro_ssim_bench DIR [benchmark options]\n"
                     "DIR: where tests/ssim/ssim_pairs wrote its pairs\n");
        return 2;
    }
    const std::string folder = argv[1];
    int width = 0;
    int height = 0;
    if (!readSize(folder + "/pairs.json", width, height) ||
        !readRgba(folder + "/" + kPair + "-a.rgba", width, height, g_reference) ||
        !readRgba(folder + "/" + kPair + "-b.rgba", width, height, g_theirs)) {
        return 1;
    }
    std::printf("pair %s, %dx%d\n", kPair, width, height);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
