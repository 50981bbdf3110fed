#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <glm/glm.hpp>

#include "geometry/BufferObject.h"

namespace velaro {

class KeyFramePath;

// The generators take their angle steps in double from this value, then store them as floats.
inline constexpr double kPi = 3.141592653589793;

// The vertex record in every shape's buffer: 24 bytes, position then normal.
struct VertexPN {
    glm::vec3 position;
    glm::vec3 normal;
};
static_assert(sizeof(VertexPN) == 24 && offsetof(VertexPN, normal) == 12,
              "the shaders read 24-byte records with the normal at byte 12");

// Points attributes 0 (position) and 1 (normal) of the bound vertex array at VertexPN
// records in the bound array buffer, and enables both.
void setVertexPNLayout();

// The abstract drawable shape. A shape computes its vertices on the CPU, uploads them
// once into its buffer, records the layout in a vertex array and draws with one call.
// Copies name the same GL objects; no GL object is ever deleted by a shape.
class GeometryPositionNormal {
public:
    GeometryPositionNormal();
    virtual ~GeometryPositionNormal();

    virtual void generate() = 0;
    virtual void draw(bool wireframe) = 0;
    virtual bool update(float time);  // ms: linear motion from start to end over duration

    void setColor(glm::vec3 newColor);
    void setMotion(glm::vec3 motionStart, glm::vec3 motionEnd, float motionDuration);

    glm::vec3 position;  // added to every generated vertex
    glm::vec3 color;     // diffuse colour, read by the frame
    GLint vertexCount;
    GLuint vao;
    BufferObject buffer;
    bool generated;
    bool finished;
    bool moving;
    glm::vec3 start;
    glm::vec3 end;
    float duration;      // ms
    KeyFramePath* path;  // used only by Sa

protected:
    // Appends one vertex record to the staging buffer.
    void stage(const glm::vec3& vertex, const glm::vec3& normal);
    // Stages the face a, b, c, d as the triangles (a, b, c) and (a, c, d), all with one normal.
    void stageFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec3& normal);
    // Uploads the staged vertices into a new buffer and vertex array, then marks the
    // shape generated. Nothing is unbound: the caller may draw next.
    void uploadStaged();
    // One glDrawArrays of every vertex, once generated.
    void drawArrays(GLenum mode);
    // True when a float angle growing from 0 by step still grows right up to bound, so a
    // loop to bound ends; a step this small (a huge count) would leave it stuck for ever.
    static bool angleAdvancesTo(float step, double bound);
};

}  // namespace velaro
