#pragma once

#include <sys/stat.h>

#include <vector>

#include "gallery/ShaderFiles.h"

namespace velaro {

// Tells when the files of shader pairs change on disk, by their stat: kind, inode, size and
// change and modification times to the nanosecond. A file that comes, goes or is replaced
// counts. It never opens a file, so a FIFO or a huge file costs it nothing.
class ShaderWatcher {
public:
    explicit ShaderWatcher(std::vector<ShaderFiles*> pairs);

    // The pairs, in the order given, one of whose files changed since the last poll (or
    // since construction).
    std::vector<ShaderFiles*> poll();

private:
    struct Stamp {
        bool exists;
        dev_t device;
        ino_t inode;
        mode_t mode;
        off_t size;
        timespec modified;
        timespec changed;
    };
    struct Watched {
        ShaderFiles* pair;
        Stamp vertex;
        Stamp fragment;
    };
    static Stamp stamp(const char* path);
    static bool same(const Stamp& a, const Stamp& b);
    // Takes the file's stamp now; true when it differs from the one held.
    static bool changed(const char* path, Stamp& held);

    std::vector<Watched> watched;
};

}  // namespace velaro
