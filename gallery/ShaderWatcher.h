#pragma once

#include <sys/stat.h>

#include <vector>

namespace velaro {

// Tells when files change on disk, by their stat: kind, inode, size and change and
// modification times to the nanosecond. A file that comes, goes or is replaced counts.
// It never opens a file, so a FIFO or a huge file costs it nothing.
class ShaderWatcher {
public:
    explicit ShaderWatcher(std::vector<const char*> paths);

    // A bit per path, in the order given, set for each file that changed since the last
    // poll (or since construction).
    unsigned poll();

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
    static Stamp stamp(const char* path);
    static bool same(const Stamp& a, const Stamp& b);

    std::vector<const char*> paths;
    std::vector<Stamp> stamps;
};

}  // namespace velaro
