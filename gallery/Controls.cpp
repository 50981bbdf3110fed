/*
 * Caches the window's help lines in function statics built from the control table on the first
 * call. lessonControlLines also takes the kAlways rows, while controlLines gives the scenes' rows,
 * a heading, then the lesson-only rows.
 */
#include "gallery/Controls.h"

#include "gallery/Actions.h"

namespace velaro {

const std::vector<std::string>& lessonControlLines() {
    static const std::vector<std::string> lines = helpLines(Platform::kWindow, Mode::kLesson);
    return lines;
}

const std::vector<std::string>& controlLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all = helpLines(Platform::kWindow, Mode::kScenes);
        all.emplace_back("with a lesson open (--lesson NAME):");
        for (const ControlRow& row : controlTable()) {
            if (row.mode != Mode::kLesson || !appliesTo(row.where, Platform::kWindow)) continue;
            all.push_back(helpLine(row));
        }
        return all;
    }();
    return lines;
}

}  // namespace velaro
