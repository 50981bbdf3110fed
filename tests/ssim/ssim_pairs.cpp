// Writes a table of picture pairs and the gallery's own SSIM of each, so that another
// implementation can be run on the very same bytes (tests/ssim/ssim.test.mjs, and
// bench/ssim_bench.mjs for the timing).
//   ssim_pairs DIR [WIDTH HEIGHT]
// DIR must exist. For each pair NAME it writes NAME-a.rgba and NAME-b.rgba (raw RGBA, rows
// from the top, alpha 255) and, last, pairs.json: the size and, per pair, its files and the
// mean SSIM of each channel (ssimChannel(...).mean()).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gallery/Ssim.h"

namespace {

using velaro::Image;

constexpr int kDefaultWidth = 96;  // not square, so that a transposed reading shows
constexpr int kDefaultHeight = 72;
constexpr int kMaxSide = 4096;

struct Colour {
    double r, g, b;  // 0..1
};

constexpr Colour kDisc{0.85, 0.2, 0.15};
constexpr Colour kDiscChanged{0.85, 0.55, 0.0};  // orange: the same red, other green and blue

void put(Image& image, int x, int y, Colour c) {
    unsigned char* p =
        &image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                    static_cast<std::size_t>(x)) *
                   3];
    const double channels[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        p[i] = static_cast<unsigned char>(std::lround(std::clamp(channels[i], 0.0, 1.0) * 255.0));
    }
}

Image blank(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 255);
    return image;
}

// Flat areas, a gradient, hard edges and a white ground: a little of everything a render has.
Image shapes(int width, int height) {
    Image image = blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            if (v > 0.75) {
                put(image, x, y, {u, 0.4, 1.0 - u});  // a gradient band
            } else if ((u - 0.3) * (u - 0.3) + (v - 0.35) * (v - 0.35) < 0.04) {
                put(image, x, y, kDisc);
            } else if (u > 0.6 && u < 0.9 && v > 0.15 && v < 0.6) {
                const bool dark = ((x / 4) + (y / 4)) % 2 == 0;  // a checker of 4-pixel cells
                put(image, x, y, dark ? Colour{0.1, 0.1, 0.3} : Colour{0.9, 0.9, 0.6});
            }
        }
    }
    return image;
}

// The first picture moved one pixel to the right, its first column repeated.
Image shifted(const Image& image) {
    Image moved = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = image.width - 1; x > 0; --x) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::size_t row =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
                moved.rgb[(row + static_cast<std::size_t>(x)) * 3 + c] =
                    image.rgb[(row + static_cast<std::size_t>(x) - 1) * 3 + c];
            }
        }
    }
    return moved;
}

// The disc turned from red to orange: one shape, two channels.
Image recoloured(const Image& image) {
    Image disc = blank(1, 1);
    put(disc, 0, 0, kDisc);
    Image orange = blank(1, 1);
    put(orange, 0, 0, kDiscChanged);
    Image changed = image;
    for (std::size_t i = 0; i < changed.rgb.size(); i += 3) {
        if (std::equal(disc.rgb.begin(), disc.rgb.end(),
                       changed.rgb.begin() + static_cast<long>(i))) {
            std::copy(orange.rgb.begin(), orange.rgb.end(),
                      changed.rgb.begin() + static_cast<long>(i));
        }
    }
    return changed;
}

// Uniform noise of +-24 levels from a fixed-seed xorshift, so every run writes the same bytes.
Image noisy(const Image& image) {
    Image changed = image;
    std::uint32_t state = 2463534242u;
    for (unsigned char& value : changed.rgb) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int delta = static_cast<int>(state % 49) - 24;
        value = static_cast<unsigned char>(std::clamp(value + delta, 0, 255));
    }
    return changed;
}

// Every channel one level darker: the least change there is, on mostly bright values,
// where a float implementation loses most to rounding.
Image darker(const Image& image) {
    Image changed = image;
    for (unsigned char& value : changed.rgb)
        value = static_cast<unsigned char>(std::max(0, value - 1));
    return changed;
}

// A lit sphere on white, as a lesson's fragment shader would draw it: ambient, diffuse and
// specular of one light, the viewer on +z. The wrong attempts drop a term or flip the light.
struct Lighting {
    double ambient = 0.15;
    double lightSign = 1.0;
};

Image sphere(int width, int height, Lighting lighting) {
    Image image = blank(width, height);
    const double radius = 0.4 * std::min(width, height);
    const double cx = 0.5 * width;
    const double cy = 0.5 * height;
    double light[3] = {0.4, 0.5, 0.75};
    const double length =
        std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    for (double& l : light) l *= lighting.lightSign / length;
    const Colour base{0.2, 0.5, 0.9};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double nx = (x + 0.5 - cx) / radius;
            const double ny = (cy - y - 0.5) / radius;  // up is +y
            const double r2 = nx * nx + ny * ny;
            if (r2 >= 1.0) continue;
            const double nz = std::sqrt(1.0 - r2);
            const double diffuse = std::max(0.0, nx * light[0] + ny * light[1] + nz * light[2]);
            // Reflection of the light about the normal, seen from +z: r.z = 2(n.l)n.z - l.z.
            const double dot = nx * light[0] + ny * light[1] + nz * light[2];
            const double reflectedZ = 2.0 * dot * nz - light[2];
            const double specular =
                dot > 0.0 ? 0.4 * std::pow(std::max(0.0, reflectedZ), 32.0) : 0.0;
            const double shade = lighting.ambient + 0.85 * diffuse;
            put(image, x, y,
                {base.r * shade + specular, base.g * shade + specular, base.b * shade + specular});
        }
    }
    return image;
}

bool writeRgba(const std::string& path, const Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(("ssim_pairs: cannot write " + path).c_str());
        return false;
    }
    std::vector<unsigned char> rgba(image.rgb.size() / 3 * 4);
    for (std::size_t i = 0, j = 0; i < image.rgb.size(); i += 3, j += 4) {
        rgba[j] = image.rgb[i];
        rgba[j + 1] = image.rgb[i + 1];
        rgba[j + 2] = image.rgb[i + 2];
        rgba[j + 3] = 255;
    }
    const bool written = std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "ssim_pairs: cannot write %s: the disk refused the bytes\n",
                     path.c_str());
        return false;
    }
    return true;
}

bool parseSide(const char* text, int& side) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 11 || value > kMaxSide) return false;
    side = static_cast<int>(value);
    return true;
}

struct Pair {
    const char* name;
    std::function<Image(int, int)> first;
    std::function<Image(const Image&)> second;  // made from the first
};

}  // namespace

int main(int argc, char** argv) {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: ssim_pairs DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    if (argc == 4 && (!parseSide(argv[2], width) || !parseSide(argv[3], height))) {
        std::fprintf(stderr, "ssim_pairs: each side must be a whole number from 11 to %d\n",
                     kMaxSide);
        return 2;
    }
    const std::string prefix = std::string(argv[1]) + "/";

    const auto lit = [](int w, int h) { return sphere(w, h, Lighting{}); };
    const std::vector<Pair> pairs = {
        {"identical", shapes, [](const Image& a) { return a; }},
        {"shift", shapes, shifted},
        {"colour", shapes, recoloured},
        {"noise", shapes, noisy},
        {"darker", shapes, darker},
        {"no-ambient", lit,
         [](const Image& a) {
             return sphere(a.width, a.height, Lighting{0.0, 1.0});
         }},
        {"negated-light", lit,
         [](const Image& a) {
             return sphere(a.width, a.height, Lighting{0.15, -1.0});
         }},
    };

    std::string json = "{\"width\": " + std::to_string(width) +
                       ", \"height\": " + std::to_string(height) + ", \"pairs\": [";
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const Image a = pairs[p].first(width, height);
        const Image b = pairs[p].second(a);
        const std::string name = pairs[p].name;
        const std::string fileA = name + "-a.rgba";
        const std::string fileB = name + "-b.rgba";
        if (!writeRgba(prefix + fileA, a) || !writeRgba(prefix + fileB, b)) return 1;
        json += p == 0 ? "\n" : ",\n";
        json += "  {\"name\": \"" + name;
        json += "\", \"a\": \"" + fileA;
        json += "\", \"b\": \"" + fileB;
        json += "\", \"ssim\": [";
        for (int channel = 0; channel < 3; ++channel) {
            char number[32];
            std::snprintf(number, sizeof number, "%.9f", velaro::ssimChannel(a, b, channel).mean());
            json += channel == 0 ? "" : ", ";
            json += number;
        }
        json += "]}";
    }
    json += "\n]}\n";

    const std::string path = prefix + "pairs.json";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::perror(("ssim_pairs: cannot write " + path).c_str());
        return 1;
    }
    const bool written = std::fputs(json.c_str(), file) >= 0;
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "ssim_pairs: cannot write %s: the disk refused the bytes\n",
                     path.c_str());
        return 1;
    }
    return 0;
}
