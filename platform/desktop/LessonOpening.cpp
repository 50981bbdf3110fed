/*
 * Prepares a lesson before its window opens: loads it, copies its two starting shader files into
 * the learner's folder without overwriting anything, and reads one reference PNG per view.
 * openLessonFiles runs these steps in that order and reports each copy or failure itself;
 * copyStartingFiles reads each source with readWhole and creates each target only through
 * writeNew's O_EXCL open.
 */
#include "platform/desktop/LessonOpening.h"
#include "platform/desktop/PictureFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velaro {

namespace {

// Binary mode keeps the bytes as they are; an empty file gives empty text and true, and failure
// comes only from an open or read that breaks.
bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
}

// Writes text to a file that must not exist yet: opened with O_EXCL, so that a learner's
// file is never truncated, even one that appears between a look and the write. created
// says whether the file was made; false with no error when it was there already.
bool writeNew(const std::string& path, const std::string& text, bool& created, std::string& error) {
    // Cleared first so that every early return leaves created false.
    created = false;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        error = path + ": " + strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried, and a short write loops on from where it
        // stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = path + ": " + strerror(errno);
            close(fd);
            unlink(path.c_str());  // ours, and only partly written
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // close can still report a failed write, so its error removes the file as well.
    if (close(fd) != 0) {
        error = path + ": " + strerror(errno);
        unlink(path.c_str());
        return false;
    }
    created = true;
    return true;
}

}  // namespace

bool copyStartingFiles(const Lesson& lesson, const std::string& shadersDir,
                       std::vector<std::string>& copied, std::string& error) {
    if (!makeDirectories(shadersDir, error)) return false;
    // Vertex file first, then fragment; a failure on the fragment leaves a vertex file that was
    // already fully copied.
    for (const std::string* name : {&lesson.vertexFile, &lesson.fragmentFile}) {
        const std::string from = lesson.folder + "/" + *name;
        const std::string to = shadersDir + "/" + *name;
        if (access(to.c_str(), F_OK) == 0) continue;  // the learner's: the O_EXCL open decides
        std::string text;
        if (!readWhole(from, text)) {
            error = from + ": the lesson's starting file cannot be read";
            return false;
        }
        bool created = false;
        if (!writeNew(to, text, created, error)) return false;
        if (!created) continue;
        // Built in place as "FROM to TO", FROM being the lesson folder joined to the file name.
        copied.push_back(from);
        copied.back().append(" to ").append(to);
    }
    return true;
}

bool openLessonFiles(const Options& options, LessonOpening& opening) {
    std::string error;
    if (!findAndLoadLesson(options.lessonsDir, options.lesson, opening.lesson, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return false;
    }
    const std::string& folder = opening.lesson.folder;
    // An empty --shaders means the working folder, the same default renderLesson uses.
    opening.shadersDir = options.shadersDir.empty() ? "." : options.shadersDir;
    std::vector<std::string> copied;
    if (!copyStartingFiles(opening.lesson, opening.shadersDir, copied, error)) {
        fprintf(stderr, "velaro-gallery: cannot start the lesson's files: %s\n", error.c_str());
        return false;
    }
    for (const std::string& line : copied) printf("copied %s\n", line.c_str());

    const int views = static_cast<int>(opening.lesson.views.size());
    // One slot per view, in view order; a PNG that fails to read resets its slot to an empty
    // Image, and the lesson still opens.
    opening.references.assign(static_cast<size_t>(views), Image());
    for (int i = 0; i < views; ++i) {
        const std::string path = referencePath(folder, i);
        if (!readPng(path, opening.references[static_cast<size_t>(i)], error)) {
            // i + 1 numbers views from 1, as the view-N.png files of --render do.
            fprintf(stderr, "velaro-gallery: view %d has no reference picture: %s\n", i + 1,
                    error.c_str());
            opening.references[static_cast<size_t>(i)] = Image();
        }
    }
    // Sends the copy lines out now rather than whenever the buffer next fills.
    fflush(stdout);
    return true;
}

}  // namespace velaro
