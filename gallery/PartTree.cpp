/*
 * Stores parts in a flat list where each part points to its parent by index, and each part's model
 * matrix is computed as it is added. Parent links are followed upward to find a part's depth and
 * path. Children and name lookups are linear scans.
 */
#include "gallery/PartTree.h"

#include <utility>

namespace velaro {

int PartTree::add(Part part) {
    // Negative parents are roots too. Because a parent always precedes its child, the parent's
    // model is already final here.
    if (part.parent >= size()) part.parent = -1;  // no parent after its child: taken as a root
    // For example, a child whose local matrix is a translation gets its parent's model followed by
    // that translation.
    part.model = part.parent < 0 ? part.local : (*this)[part.parent].model * part.local;
    parts.push_back(std::move(part));
    return size() - 1;
}

std::vector<int> PartTree::children(int index) const {
    std::vector<int> found;
    for (int i = 0; i < size(); ++i) {
        if ((*this)[i].parent == index) found.push_back(i);
    }
    return found;
}

int PartTree::depth(int index) const {
    int levels = 0;
    // Counts ancestors: a root gives 0, and its child gives 1.
    for (int at = (*this)[index].parent; at >= 0; at = (*this)[at].parent) ++levels;
    return levels;
}

std::string PartTree::path(int index) const {
    std::string names = (*this)[index].name;
    // Prepends each ancestor, giving for example "root / arm / hand".
    for (int at = (*this)[index].parent; at >= 0; at = (*this)[at].parent) {
        names.insert(0, " / ");
        names.insert(0, (*this)[at].name);
    }
    return names;
}

// Returns the first part with that name, or -1.
int PartTree::find(const std::string& name) const {
    for (int i = 0; i < size(); ++i) {
        if ((*this)[i].name == name) return i;
    }
    return -1;
}

}  // namespace velaro
