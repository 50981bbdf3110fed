#pragma once

#include <GL/glew.h>

#include <array>
#include <memory>
#include <vector>

#include "gallery/OffscreenTarget.h"
#include "gallery/Scene.h"
#include "shading/Shader.h"
#include "shading/ShaderProgram.h"

namespace velaro::test {

// Deletes a scene with stdout muted: the glyph's boxes announce their destruction.
struct QuietDelete {
    void operator()(Scene* scene) const;
};
using ScenePtr = std::unique_ptr<Scene, QuietDelete>;

// The scene of that name from the gallery's table, made with stdout muted; null if none.
ScenePtr makeScene(const char* name);

// The gallery's two shader pairs, built from the source tree's files.
class GalleryPrograms {
public:
    GalleryPrograms();
    GalleryPrograms(const GalleryPrograms&) = delete;
    GalleryPrograms& operator=(const GalleryPrograms&) = delete;

    bool linked() const { return basic.linked && light.linked; }
    ShaderProgram& programFor(const Scene& scene) {
        return scene.shaders() == ShaderPair::kLight ? light : basic;
    }

    ShaderProgram basic;
    ShaderProgram light;

private:
    Shader shaders[4];
};

// A square picture read back from GL, rows from the top.
struct Picture {
    int side = 0;
    std::vector<unsigned char> rgb;

    bool white(int x, int y) const;
    // Every pixel of the outermost row and column on each side is white.
    bool borderWhite() const;
    bool blank() const;  // white all over
};

// The gallery's offscreen target, square, bound while it lives; the window's framebuffer
// and viewport come back afterwards.
class Offscreen {
public:
    explicit Offscreen(int side);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool complete() const { return target.complete(); }
    // The scene at its own framing, filled, as the gallery draws a frame.
    Picture render(Scene& scene, ShaderProgram& program);

private:
    static std::array<GLint, 4> currentViewport();

    int side;
    std::array<GLint, 4> oldViewport;  // taken before the target sets its own
    OffscreenTarget target;
};

}  // namespace velaro::test
