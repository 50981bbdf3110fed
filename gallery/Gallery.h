#pragma once

#include "gallery/SceneTable.h"
#include "gallery/ShaderFiles.h"

namespace velaro {

// Everything the gallery shows and draws with, built once the GL context exists.
struct Gallery {
    Gallery() : scenes(makeScenes()) {}

    ShaderFiles& shadersFor(const Scene& scene) {
        return scene.shaders() == ShaderPair::kLight ? light : basic;
    }

    ShaderFiles basic{"BasicShading.vert", "BasicShading.frag"};
    ShaderFiles light{"LightShading.vert", "LightShading.frag"};
    SceneList scenes;
};

}  // namespace velaro
