/*
 * Finds the first unused numbered PNG name in a folder and writes the bound framebuffer's pixels
 * there, printing the path on stdout or the reason on stderr. saveScreenshot turns an empty folder
 * into the working one through getcwd before asking freeScreenshotPath for a name.
 */
#include "platform/desktop/Screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gallery/ReadBack.h"
#include "platform/desktop/PictureFiles.h"

namespace velaro {

std::string freeScreenshotPath(const std::string& folder, const std::string& name) {
    for (int n = 1;; ++n) {
        std::string path = folder.empty() ? std::string() : folder + "/";
        path += name;
        path += "-" + std::to_string(n) + ".png";
        struct stat info {};
        // lstat does not follow links, so a dangling link still succeeds and its number is
        // skipped; with NAME-1 and NAME-2 taken the result is NAME-3.
        if (lstat(path.c_str(), &info) != 0) return path;  // a dangling link counts as taken
    }
}

bool saveScreenshot(const std::string& folder, const std::string& name, int width, int height,
                    std::string& path) {
    std::string where = folder;
    if (where.empty()) {
        // With a null buffer and size 0, getcwd allocates one of the needed size, which is freed
        // below.
        char* working = getcwd(nullptr, 0);
        if (working == nullptr) {
            // path is set even on failure so the caller still has a name to show.
            path = name;
            fprintf(stderr, "velaro-gallery: cannot tell the working folder for %s: %s\n",
                    name.c_str(), strerror(errno));
            return false;
        }
        where = working;
        free(working);
    }
    path = freeScreenshotPath(where, name);
    std::string error;
    if (!writePng(path, readFramebuffer(width, height), error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return false;
    }
    printf("%s\n", path.c_str());
    fflush(stdout);
    return true;
}

}  // namespace velaro
