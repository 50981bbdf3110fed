#pragma once

#include <vector>

#include "gallery/SceneTable.h"
#include "gallery/ShaderFiles.h"

namespace velaro {

// Everything the gallery shows and draws with, built once the GL context exists.
struct Gallery {
    Gallery() : scenes(makeScenes()) {}

    ShaderFiles& shadersFor(const Scene& scene) {
        return scene.shaders() == ShaderPair::kLight ? light : basic;
    }

    // Every pair the window draws with, for loading, reloading and watching them alike.
    std::vector<ShaderFiles*> pairs() { return {&basic, &light, &normal}; }

    ShaderFiles basic{"BasicShading.vert", "BasicShading.frag"};
    ShaderFiles light{"LightShading.vert", "LightShading.frag"};
    ShaderFiles normal{"NormalShading.vert", "NormalShading.frag"};  // the normals view
    SceneList scenes;
};

}  // namespace velaro
