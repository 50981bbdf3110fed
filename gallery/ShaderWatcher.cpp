/*
 * Keeps a stat snapshot of each shader pair's vertex and fragment file, taken at construction.
 * Each poll compares a fresh snapshot with the held one and replaces the held one whenever they
 * differ, so a change is reported once rather than on every later poll.
 */
#include "gallery/ShaderWatcher.h"

namespace velaro {

ShaderWatcher::ShaderWatcher(std::vector<ShaderFiles*> pairs) {
    for (ShaderFiles* pair : pairs)
        watched.push_back({pair, stamp(pair->vertexPath), stamp(pair->fragmentPath)});
}

std::vector<ShaderFiles*> ShaderWatcher::poll() {
    std::vector<ShaderFiles*> pairs;
    for (Watched& w : watched) {
        // Both stamps are taken, so that a change to both files counts once.
        const bool vertex = changed(w.pair->vertexPath, w.vertex);
        const bool fragment = changed(w.pair->fragmentPath, w.fragment);
        if (vertex || fragment) pairs.push_back(w.pair);
    }
    return pairs;
}

bool ShaderWatcher::changed(const char* path, Stamp& held) {
    const Stamp now = stamp(path);
    if (same(now, held)) return false;
    held = now;
    return true;
}

ShaderWatcher::Stamp ShaderWatcher::stamp(const char* path) {
    struct stat info {};
    // A file stat cannot see gets a stamp with exists false, so a file that vanishes differs from
    // its held stamp once, and one that reappears differs again.
    if (stat(path, &info) != 0) return Stamp{false, 0, 0, 0, 0, {0, 0}, {0, 0}};
    return Stamp{true,         info.st_dev,  info.st_ino, info.st_mode,
                 info.st_size, info.st_mtim, info.st_ctim};
}

bool ShaderWatcher::same(const Stamp& a, const Stamp& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.mode == b.mode &&
           a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
}

}  // namespace velaro
