#include "gallery/ShaderWatcher.h"

#include <cstddef>

namespace velaro {

ShaderWatcher::ShaderWatcher(std::vector<const char*> paths_) : paths(std::move(paths_)) {
    for (const char* path : paths) stamps.push_back(stamp(path));
}

unsigned ShaderWatcher::poll() {
    unsigned changed = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const Stamp now = stamp(paths[i]);
        if (same(now, stamps[i])) continue;
        stamps[i] = now;
        changed |= 1u << i;
    }
    return changed;
}

ShaderWatcher::Stamp ShaderWatcher::stamp(const char* path) {
    struct stat info {};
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
