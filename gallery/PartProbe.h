#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <string>

#include "gallery/PartTree.h"

namespace velaro {

// What lies under one pixel of the picture.
struct ProbeResult {
    bool valid = false;   // false: no probe yet, or it could not be made (problem says why)
    std::string problem;  // in plain words, when not valid
    int x = 0;            // the pixel, window pixels from the top left
    int y = 0;
    int part = -1;     // index in the scene's tree; -1: the background
    std::string name;  // the part's name, and its path from its root
    std::string path;
    glm::vec3 color{0.0f};     // the picture's colour there, 0 to 1
    float depth = 1.0f;        // window depth, 0 at the near plane to 1 at the far one
    glm::vec3 position{0.0f};  // world: the depth unprojected through projection x view
    glm::vec3 normal{0.0f};    // world, unit; zero where the part has none (a line, a point)

    bool hit() const { return part >= 0; }
};

// The pixel probe: an id pass that draws every part of a tree with a small program of its
// own into a one-pixel framebuffer placed under the probed pixel, writing the part's index,
// its window depth and its world normal, then reads that one pixel back. The picture in the
// window's framebuffer is not touched, and the GL state either operation changes is put
// back as it was found. Also draws one part again as lines over the picture, to show which
// is selected. Needs a current GL context for its whole life.
class PartProbe {
public:
    PartProbe();  // builds both programs and the one-pixel target
    ~PartProbe();
    PartProbe(const PartProbe&) = delete;
    PartProbe& operator=(const PartProbe&) = delete;

    // False with a message when a program would not build or the target is incomplete.
    bool ready() const { return problem.empty(); }
    const std::string& whyNotReady() const { return problem; }
    // After the GL context was lost: the names mean nothing any more, and are dropped
    // without being deleted, where they could name another's objects in a new context.
    void abandon();

    // Pixel (x, y) of a width x height picture of the parts seen through projection and
    // view, x and y from its top left. The colour is read first from the framebuffer bound
    // on entry, which holds the picture.
    ProbeResult probe(const PartTree& parts, const glm::mat4& projection, const glm::mat4& view,
                      int width, int height, int x, int y);

    // Part index drawn again as lines in color over the bound framebuffer, in front of
    // everything, so that it shows even where other parts hide it. Nothing for a part
    // out of the tree's range or with nothing to draw.
    void outline(const PartTree& parts, int index, const glm::mat4& projection,
                 const glm::mat4& view, const glm::vec3& color);

private:
    GLuint idProgram = 0;       // index, depth and normal into the target
    GLuint outlineProgram = 0;  // one colour, into the picture
    GLuint framebuffer = 0;
    GLuint renderbuffers[3] = {0, 0, 0};  // index and normal, depth bits, depth
    std::string problem;
};

}  // namespace velaro
