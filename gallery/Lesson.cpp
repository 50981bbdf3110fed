/*
 * Loads a lesson from its folder and parses its views table into poses that a check renders.
 * loadLesson takes the subject from the folder's name, reads lesson.md for its title, parses
 * views.txt and makes sure both starting shader files can be read, and fills the caller's lesson
 * only when every step succeeds. listLessons and findLesson scan a lessons folder for NN-SUBJECT
 * directories and match a name against a folder or its subject; findAndLoadLesson chains the two.
 * viewEye turns a view's yaw, pitch and distance into an eye position about a centre.
 */
#include "gallery/Lesson.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "gallery/CameraMoves.h"
#include "gallery/Options.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/WholeNumber.h"

namespace velaro {

namespace {

const float kMaxYaw = 360.0f;                   // degrees either way: past a turn is a typo
// readText's error text says "larger than 1 MiB", so it must change along with this limit.
const long long kMaxLessonFileBytes = 1 << 20;  // lesson.md, views.txt: text, never large

// A finite decimal number within [low, high], the whole word and nothing else.
bool parseReal(const std::string& text, float low, float high, float& value) {
    // The character filter refuses words that strtod would otherwise take, such as "1e3" or "inf",
    // whose letters are not in the set; words like "1-2" or "1.5.2" get through it and are refused
    // by the end check below.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string::npos)
        return false;  // no "inf", "nan", hex or exponents
    char* end = nullptr;
    // strtod sets errno only on a range error, so a value left over from an earlier call would
    // otherwise fail a good number.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // end must reach the word's end: for "1.5.2", strtod stops after "1.5" and the word is
    // refused.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(parsed)) return false;
    // Both bounds are inclusive: a yaw of 360 is accepted and 360.5 is refused.
    if (parsed < low || parsed > high) return false;
    value = static_cast<float>(parsed);
    return true;
}

// The stream's default formatting writes whole floats without trailing zeros, so the bounds -360
// and 360 read "-360 to 360".
std::string range(float low, float high) {
    std::ostringstream text;
    text << low << " to " << high;
    return text.str();
}

// One line of views.txt, already split into its words; error says what is wrong.
bool parseView(const std::vector<std::string>& words, LessonView& view, std::string& error) {
    // A view is exactly six words, and the words are checked in order, so only the first bad one
    // is reported; five words give "found 5 words".
    if (words.size() != 6) {
        error = "want SCENE YAW PITCH DISTANCE TIME WxH, found " + std::to_string(words.size()) +
                (words.size() == 1 ? " word" : " words");
        return false;
    }
    // findScene's result is negative for a name that is not in the scene table.
    view.scene = findScene(words[0]);
    if (view.scene < 0) {
        error = "unknown scene '" + words[0] + "'";
        return false;
    }
    if (!parseReal(words[1], -kMaxYaw, kMaxYaw, view.yaw)) {
        error = "bad yaw '" + words[1] + "': want degrees, " + range(-kMaxYaw, kMaxYaw);
        return false;
    }
    if (!parseReal(words[2], -kMaxElevation, kMaxElevation, view.pitch)) {
        error =
            "bad pitch '" + words[2] + "': want degrees, " + range(-kMaxElevation, kMaxElevation);
        return false;
    }
    if (!parseReal(words[3], kMinOrbitDistance, kMaxOrbitDistance, view.distance)) {
        error =
            "bad distance '" + words[3] + "': want " + range(kMinOrbitDistance, kMaxOrbitDistance);
        return false;
    }
    long ms = 0;
    // The time must be a whole number no greater than kMaxRenderTimeMs and a multiple of
    // kSceneStepMs; with steps of 20, 40 is accepted and 30 is refused.
    if (!parseWholeNumber(words[4], kMaxRenderTimeMs, ms) || ms % kSceneStepMs != 0) {
        error = "bad time '" + words[4] + "': want milliseconds, 0 to " +
                std::to_string(kMaxRenderTimeMs) + " in steps of " + std::to_string(kSceneStepMs);
        return false;
    }
    view.timeMs = static_cast<int>(ms);
    const std::string& size = words[5];
    // The size is split at the first 'x', so "320x240" gives the width "320" and the height "240";
    // each side is bounded above by parseWholeNumber and below by kMinRenderSide.
    const size_t x = size.find('x');
    long width = 0;
    long height = 0;
    if (x == std::string::npos || !parseWholeNumber(size.substr(0, x), kMaxRenderSide, width) ||
        !parseWholeNumber(size.substr(x + 1), kMaxRenderSide, height) || width < kMinRenderSide ||
        height < kMinRenderSide) {
        error = "bad size '" + size + "': want WxH, each " + std::to_string(kMinRenderSide) +
                " to " + std::to_string(kMaxRenderSide);
        return false;
    }
    view.width = static_cast<int>(width);
    view.height = static_cast<int>(height);
    return true;
}

// A whole text file of at most kMaxLessonFileBytes; error names the path and the problem.
bool readText(const std::string& path, std::string& text, std::string& error) {
    // stat comes first, so a missing path, a directory or an oversized file is refused before
    // anything is opened; ENOENT reads "missing", and any other failure gives strerror's text.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = path + ": " + (errno == ENOENT ? "missing" : strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    // A file of exactly kMaxLessonFileBytes is accepted.
    if (info.st_size > kMaxLessonFileBytes) {
        error = path + ": larger than 1 MiB";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    // A file that failed to open leaves the stream in a failed state, which this catches after the
    // copy.
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    text = contents.str();
    return true;
}

// "04-diffuse" gives "diffuse"; empty unless the name is digits, a dash and a subject.
std::string subjectOf(const std::string& name) {
    // Only the first dash counts: "04-two-part" gives "two-part", while "-x", "04-", "a4-x" and
    // "diffuse" all give "".
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == name.size()) return "";
    for (size_t i = 0; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return "";
    }
    return name.substr(dash + 1);
}

// The text after the first line that starts "# ", without its line break.
std::string titleOf(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A trailing '\r' is dropped so that files with CRLF line endings give a title without
        // one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind at position 0 is a starts-with test; "## Part" does not match, because its second
        // character is '#'.
        if (line.rfind("# ", 0) == 0) return line.substr(2);
    }
    return "";
}

}  // namespace

// Views are gathered in a local vector, so the caller's views stay untouched when any line fails
// or the count is out of range.
bool parseViews(const std::string& text, std::vector<LessonView>& views, std::string& error) {
    std::vector<LessonView> parsed;
    std::istringstream lines(text);
    std::string line;
    // number counts every line, blank and comment lines included, so an error names the line as it
    // stands in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Everything from the first '#' on is dropped; with no '#', find returns npos and the
        // whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream wordStream(line);  // spaces, tabs and a closing '\r' alike
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        if (words.empty()) continue;
        LessonView view;
        std::string problem;
        if (!parseView(words, view, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        parsed.push_back(view);
    }
    const int count = static_cast<int>(parsed.size());
    // The count is checked only after every line has parsed: three good views give "3 views: a
    // lesson has 4 to 16".
    if (count < kMinLessonViews || count > kMaxLessonViews) {
        error = std::to_string(count) + (count == 1 ? " view" : " views") + ": a lesson has " +
                std::to_string(kMinLessonViews) + " to " + std::to_string(kMaxLessonViews);
        return false;
    }
    views = std::move(parsed);
    return true;
}

bool loadLesson(const std::string& folder, Lesson& lesson, std::string& error) {
    // Everything is built in loaded and moved into lesson only at the end, so a failure leaves the
    // caller's lesson as it was.
    Lesson loaded;
    loaded.folder = folder;
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();  // "lessons/04-diffuse/"
    loaded.name = std::filesystem::path(path).filename().string();
    const std::string subject = subjectOf(loaded.name);
    if (subject.empty()) {
        error = folder + ": a lesson's folder is named NN-SUBJECT, as 04-diffuse";
        return false;
    }
    const std::string prefix = folder + "/";
    if (!readText(prefix + "lesson.md", loaded.text, error)) return false;
    loaded.title = titleOf(loaded.text);
    if (loaded.title.empty()) {
        error = prefix + "lesson.md: no title: its first '# ' line is the lesson's title";
        return false;
    }
    std::string viewsText;
    if (!readText(prefix + "views.txt", viewsText, error)) return false;
    std::string problem;
    if (!parseViews(viewsText, loaded.views, problem)) {
        error = prefix + "views.txt: " + problem;
        return false;
    }
    // The file names come from the subject: "04-diffuse" gives "diffuse.vert" and "diffuse.frag".
    loaded.vertexFile = subject + ".vert";
    loaded.fragmentFile = subject + ".frag";
    // The starting files, which the learner's folder is given on first use.
    for (const std::string& file : {loaded.vertexFile, loaded.fragmentFile}) {
        // The contents are not used; reading the file proves that it exists, is a regular file, is
        // small enough and can be read.
        std::string unused;
        if (!readText(prefix + file, unused, error)) return false;
    }
    lesson = std::move(loaded);
    return true;
}

std::string lessonsFolder() {
    // Where the system cannot say where the program is (a page's file system), its lessons
    // are beside it in the working folder.
    std::error_code error;
    // /proc/self/exe is Linux's link to the running program; where it cannot be read, the relative
    // "lessons" is used.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "lessons";
    return (program.parent_path() / "lessons").string();
}

std::vector<std::string> listLessons(const std::string& lessonsDir) {
    std::vector<std::string> names;
    std::error_code error;
    // With error codes, a missing or unreadable lessonsDir gives an empty list instead of
    // throwing, and the loop stops at the first iteration error.
    for (std::filesystem::directory_iterator it(lessonsDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        // Names that are not NN-SUBJECT are skipped, and so are non-directories; an entry whose
        // status cannot be read counts as not a directory.
        if (subjectOf(name).empty() || !std::filesystem::is_directory(it->path(), statError))
            continue;
        names.push_back(name);
    }
    // The sort is by text, so the number prefix orders lessons only while the prefixes have the
    // same number of digits: "10-x" sorts before "4-y".
    std::sort(names.begin(), names.end());
    return names;
}

std::string findLesson(const std::string& lessonsDir, const std::string& name, std::string& error) {
    const std::vector<std::string> names = listLessons(lessonsDir);
    for (const std::string& folder : names) {
        // The first match in sorted order wins, so when two folders share a subject, the one whose
        // name sorts first is chosen.
        if (folder == name || subjectOf(folder) == name) {
            std::string path = lessonsDir;
            path += '/';
            path += folder;
            return path;
        }
    }
    // An empty folder is reported apart from an unknown name; an unknown name's error lists every
    // lesson folder there is.
    if (names.empty()) {
        error = "no lesson '" + name + "': there are no lessons in " + lessonsDir;
        return "";
    }
    error = "no lesson '" + name + "' in " + lessonsDir + "; the lessons are:";
    for (const std::string& folder : names) error += " " + folder;
    return "";
}

bool findAndLoadLesson(const std::string& lessonsDir, const std::string& name, Lesson& lesson,
                       std::string& error) {
    const std::string folder =
        findLesson(lessonsDir.empty() ? lessonsFolder() : lessonsDir, name, error);
    // loadLesson runs only when a folder was found; otherwise findLesson's error is the one
    // returned.
    return !folder.empty() && loadLesson(folder, lesson, error);
}

std::string referencePath(const std::string& lessonFolder, int view) {
    // Views are counted from 0 here and from 1 in file names: view 0 gives "view-1.png".
    return lessonFolder + "/reference/view-" + std::to_string(view + 1) + ".png";
}

glm::vec3 viewEye(const LessonView& view, const glm::vec3& center) {
    const float yaw = glm::radians(view.yaw);
    const float pitch = glm::radians(view.pitch);
    // The direction is a unit vector, because cos²(pitch)·(sin²(yaw) + cos²(yaw)) + sin²(pitch) =
    // 1, so the eye lies exactly distance from the centre. Yaw 0 with pitch 0 gives (0, 0, 1), on
    // +z; yaw 90 gives +x.
    const glm::vec3 direction(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                              std::cos(pitch) * std::cos(yaw));
    return center + view.distance * direction;
}

}  // namespace velaro
