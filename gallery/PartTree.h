#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace velaro {

// An angle a model turns one of its parts by, as the model holds it.
struct JointAngle {
    std::string name;  // what turns, e.g. "spin", "orbit", "wheel angle"
    float degrees;
};

// One part of a scene: where it hangs in the tree, where it is and what draws it.
struct Part {
    std::string name;                // e.g. "upper arm", "wheel front left"
    int parent = -1;                 // index in the tree; -1 for a root
    glm::mat4 local{1.0f};           // to the parent's space (the world's, for a root)
    glm::mat4 model{1.0f};           // to the world: the matrix the part is drawn with
    std::vector<JointAngle> joints;  // the angles local is made from; empty where none
    glm::vec4 color{1.0f};           // the diffuse colour the scene draws it in
    // Draws the part's vertices with the current program, leaving the model matrix to the
    // caller; empty for a part that only carries others (it has nothing of its own to draw).
    std::function<void()> draw;
};

// A scene's parts, each parent before its children, as the scene stands now. The draw
// functions point into the scene: the tree is valid until the scene changes or goes.
class PartTree {
public:
    // Appends a part under parent (-1: a root, else an index already in the tree); its
    // model matrix becomes the parent's model times local. Returns its index.
    int add(Part part);

    int size() const { return static_cast<int>(parts.size()); }
    bool empty() const { return parts.empty(); }
    const Part& operator[](int index) const { return parts[static_cast<size_t>(index)]; }
    Part& operator[](int index) { return parts[static_cast<size_t>(index)]; }

    // The parts whose parent is index, in tree order (-1: the roots).
    std::vector<int> children(int index) const;
    // How many parents above it: 0 for a root.
    int depth(int index) const;
    // The names from its root down to it, e.g. "mobile / sphere / cylinder".
    std::string path(int index) const;
    // The first part of that name, or -1.
    int find(const std::string& name) const;

private:
    std::vector<Part> parts;
};

}  // namespace velaro
