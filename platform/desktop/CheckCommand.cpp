/*
 * Runs the --check command. It loads the named lesson and one reference PNG per view, then hands
 * them to runCheckProcess, which grades the learner's shaders in a child renderer. The outcome is
 * printed on stdout as text or JSON, and with --report it is also written as an HTML page. A
 * lesson or report folder that cannot be used is reported on stderr through complain and exits
 * with 2, while the outcome alone decides between 0 and 1.
 */
#include "platform/desktop/CheckCommand.h"

#include <cstdio>

#include "gallery/Lesson.h"
#include "platform/desktop/CheckReport.h"
#include "platform/desktop/PictureFiles.h"

namespace velaro {

namespace {

void complain(const std::string& message) {
    fprintf(stderr, "velaro-gallery: %s\n", message.c_str());
}

}  // namespace

bool readCheckInput(const Options& options, CheckInput& input) {
    std::string error;
    if (!findAndLoadLesson(options.lessonsDir, options.lesson, input.lesson, error)) {
        complain(error);
        return false;
    }
    // Without its pictures a lesson cannot grade anyone: that is the lesson's fault, not
    // the learner's, so it is refused before anything is built.
    input.references.assign(input.lesson.views.size(), Image());
    // references is sized to one image per view before any is read, so index i always pairs with
    // views[i]; the first picture that cannot be read stops the load.
    for (size_t i = 0; i < input.lesson.views.size(); ++i) {
        const int view = static_cast<int>(i);
        if (!readPng(referencePath(input.lesson.folder, view), input.references[i], error)) {
            complain("lesson " + input.lesson.name + " has no reference picture for view " +
                     std::to_string(view + 1) + ": " + error);
            return false;
        }
    }
    return true;
}

int runCheckCommand(const Options& options) {
    CheckInput input;
    // A lesson or picture that cannot be read stops the command before any renderer process is
    // forked.
    if (!readCheckInput(options, input)) return 2;
    const bool report = !options.reportDir.empty();
    std::string error;
    if (report && !makeDirectories(options.reportDir, error)) {
        complain("cannot write the report: " + error);
        return 2;
    }

    // An empty --shaders means the working folder, and this same string is named in the hint about
    // missing files below.
    const std::string shadersDir = options.shadersDir.empty() ? "." : options.shadersDir;
    const CheckRun run = runCheckProcess(input, shadersDir, report, options.timeLimitSeconds);
    const CheckOutcome& outcome = run.outcome;

    const std::string text = options.json ? checkJson(outcome) : checkText(outcome);
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
    if (outcome.error == CheckError::kNoGl) complain("cannot check: " + outcome.errorDetail);
    // The hint is printed once for the first diagnostic whose message is exactly "missing",
    // however many such diagnostics there are.
    for (const ShaderDiagnostic& diagnostic : outcome.diagnostics) {
        if (diagnostic.message != "missing") continue;
        complain("the learner's files are read from " + shadersDir + " (--shaders DIR)");
        break;
    }
    // The report is written after the verdict is already on stdout, so a report that cannot be
    // written still turns the exit code into 2.
    if (report) {
        if (!writeReport(options.reportDir, outcome, run.pictures, error)) {
            complain("cannot write the report: " + error);
            return 2;
        }
        fprintf(stderr, "velaro-gallery: report in %s/index.html\n", options.reportDir.c_str());
    }
    return outcome.passed() ? 0 : 1;
}

}  // namespace velaro
