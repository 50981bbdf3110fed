#pragma once

#include "geometry/GeometryPositionNormal.h"
#include "geometry/Parallelpiped.h"

namespace velaro {

// The glyph "사" built from four boxes around position: two strokes leaning together,
// a stem and a short stroke to its right. It travels along a looping key-frame path.
// Each box draws itself; the glyph's own buffer and vertex array stay unused.
//
// The path the constructor makes outlives the glyph: the glyph never deletes it, and a copy
// names the same path (and the same GL objects). Whoever is done with the glyph and all its
// copies may delete path.
class Sa : public GeometryPositionNormal {
public:
    explicit Sa(glm::vec3 position);

    void generate() override;
    void draw(bool wireframe) override;  // always solid
    bool update(float time) override;    // ms; follows the path while moving

    Parallelpiped parts[4];
};

}  // namespace velaro
