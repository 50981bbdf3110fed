#include "platform/desktop/CheckProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "gallery/Gallery.h"
#include "gallery/LessonCheck.h"
#include "gallery/SceneTable.h"
#include "gallery/ShaderFiles.h"
#include "gallery/Ssim.h"
#include "platform/desktop/CheckRecord.h"
#include "platform/desktop/OffscreenContext.h"

namespace velaro {

namespace {

using Clock = std::chrono::steady_clock;

const size_t kReadChunk = 1 << 16;  // bytes a read takes from the pipe

// --- the child: every GL call of the check ---------------------------------------------

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// text without every "folder/": the learner knows their files by the lesson's names.
std::string withoutFolder(std::string text, const std::string& folder) {
    const std::string prefix = folder + "/";
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
        text.erase(at, prefix.size());
    return text;
}

// What to tell when the build failed: the per-file diagnostics, or at least the failure.
std::vector<ShaderDiagnostic> buildDiagnostics(const ShaderFiles& files, const std::string& failure,
                                               const std::string& shadersDir) {
    std::vector<ShaderDiagnostic> diagnostics = files.diagnostics();
    if (diagnostics.empty()) {
        ShaderDiagnostic diagnostic;
        diagnostic.file = failure.substr(0, failure.rfind(':'));
        diagnostic.message = failure;
        diagnostic.log = failure;
        diagnostics.push_back(diagnostic);
    }
    for (ShaderDiagnostic& diagnostic : diagnostics)
        diagnostic.file = withoutFolder(diagnostic.file, shadersDir);
    return diagnostics;
}

// Runs in the forked child and never returns: it leaves with _exit, so that no destructor
// or exit handler of the parent's copy runs twice and the driver is not torn down.
[[noreturn]] void renderInChild(int fd, const CheckInput& input, const std::string& shadersDir,
                                bool withPictures) {
    // The parent's stdout carries its verdict or its JSON: nothing of the child's may land
    // there (the models' destructors write to stdout). Its stderr stays, for the compiler.
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
    signal(SIGPIPE, SIG_IGN);  // a parent that is gone fails the write instead

    const OffscreenContext context;
    if (!context.current()) {
        CheckRecord record;
        record.kind = CheckRecord::Kind::kNoGl;
        record.problem = context.problem();
        sendAll(fd, encodeRecord(record));
        _exit(0);
    }
    Gallery* const gallery = new Gallery;  // never deleted: the process ends with _exit
    const std::string vertexPath = shadersDir + "/" + input.lesson.vertexFile;
    const std::string fragmentPath = shadersDir + "/" + input.lesson.fragmentFile;
    ShaderFiles files(vertexPath.c_str(), fragmentPath.c_str());
    const std::string failure = files.build();
    CheckRecord built;
    built.kind = failure.empty() ? CheckRecord::Kind::kBuilt : CheckRecord::Kind::kNotBuilt;
    if (!failure.empty()) built.diagnostics = buildDiagnostics(files, failure, shadersDir);
    if (!sendAll(fd, encodeRecord(built)) || !failure.empty()) _exit(0);

    for (size_t i = 0; i < input.lesson.views.size(); ++i) {
        const Image& reference = input.references[i];
        ViewCheck check =
            checkView(*gallery, files.program(), input.lesson, static_cast<int>(i), reference);
        CheckRecord record;
        record.view = static_cast<int>(i);
        record.score = check.score;
        record.passed = check.passed;
        record.problem = check.problem;
        if (withPictures && check.problem.empty()) {
            record.theirs = std::move(check.theirs);
            record.difference = heatMap(check.comparison, reference);
        }
        if (!sendAll(fd, encodeRecord(record))) _exit(1);
    }
    _exit(0);
}

// --- the parent: waiting, with a limit ---------------------------------------------------

// How the child's run ended, as the parent saw it.
struct Watch {
    bool stopped = false;  // the limit ran out and the child was killed
    bool garbled = false;  // it sent bytes that are not records, or out of order
    std::string garble;
    int status = 0;  // from waitpid
};

std::string seconds(int value) {
    return std::to_string(value) + " s";
}

// Applies one record to the run; false when it does not belong where it came.
bool take(CheckRecord& record, int& nextView, bool& finished, CheckRun& run) {
    CheckOutcome& outcome = run.outcome;
    if (nextView < 0) {
        switch (record.kind) {
            case CheckRecord::Kind::kBuilt:
                nextView = 0;
                finished = outcome.views.empty();
                return true;
            case CheckRecord::Kind::kNotBuilt:
                outcome.error = CheckError::kDidNotBuild;
                outcome.diagnostics = std::move(record.diagnostics);
                finished = true;
                return true;
            case CheckRecord::Kind::kNoGl:
                outcome.error = CheckError::kNoGl;
                outcome.errorDetail = record.problem;
                finished = true;
                return true;
            case CheckRecord::Kind::kView:
                return false;
        }
        return false;
    }
    if (record.kind != CheckRecord::Kind::kView || record.view != nextView ||
        static_cast<size_t>(nextView) >= outcome.views.size())
        return false;
    const auto at = static_cast<size_t>(nextView);
    ViewOutcome& view = outcome.views[at];
    view.scored = record.problem.empty();
    view.score = record.score;
    view.passed = view.scored && record.passed;
    view.problem = record.problem;
    run.pictures[at].theirs = std::move(record.theirs);
    run.pictures[at].difference = std::move(record.difference);
    ++nextView;
    finished = static_cast<size_t>(nextView) == outcome.views.size();
    return true;
}

// Reads the child's records until it closes the pipe or a stage overruns the limit.
Watch watchChild(pid_t child, int fd, int timeLimitSeconds, CheckRun& run, int& nextView,
                 bool& finished) {
    Watch watch;
    RecordReader reader;
    std::vector<char> chunk(kReadChunk);
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeLimitSeconds);
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            watch.stopped = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno != EINTR) break;
        if (polled <= 0) continue;
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child closed its end: it is done, or dead
        reader.feed(chunk.data(), static_cast<size_t>(n));
        CheckRecord record;
        RecordReader::Result result;
        while ((result = reader.next(record, watch.garble)) == RecordReader::Result::kRecord) {
            if (!take(record, nextView, finished, run)) {
                watch.garbled = true;
                watch.garble = "a record out of order";
                break;
            }
            // Each stage has the whole limit: the clock starts again with every record.
            deadline = Clock::now() + std::chrono::seconds(timeLimitSeconds);
        }
        if (result == RecordReader::Result::kBad) watch.garbled = true;
        if (watch.garbled) {
            kill(child, SIGKILL);
            break;
        }
    }
    while (waitpid(child, &watch.status, 0) < 0 && errno == EINTR) {
    }
    return watch;
}

std::string howItDied(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended oddly";
}

// Where the run stopped, as said to people: "view 3" or "the build".
std::string stage(int nextView) {
    return nextView < 0 ? "the build" : "view " + std::to_string(nextView + 1);
}

// Fills in, from how the child ended, what its records did not say.
void conclude(const Watch& watch, int nextView, bool finished, int timeLimitSeconds,
              CheckRun& run) {
    CheckOutcome& outcome = run.outcome;
    const bool cleanExit = WIFEXITED(watch.status) && WEXITSTATUS(watch.status) == 0;
    std::string notChecked;
    if (watch.stopped && !finished) {
        outcome.error = CheckError::kStopped;
        if (nextView < 0) {
            outcome.errorDetail =
                "the shaders did not finish building within " + seconds(timeLimitSeconds);
            notChecked = "not checked: the shaders did not finish building";
        } else {
            outcome.views[static_cast<size_t>(nextView)].problem =
                "stopped after " + seconds(timeLimitSeconds) + " (the shader did not finish)";
            outcome.errorDetail = "view " + std::to_string(nextView + 1) +
                                  " did not finish within " + seconds(timeLimitSeconds);
            notChecked = "not checked: the check stopped at view " + std::to_string(nextView + 1);
        }
    } else if (watch.garbled || !finished || !cleanExit) {
        // A record that made it here before the end still stands; the verdict does not.
        outcome.error = CheckError::kCrashed;
        outcome.errorDetail =
            watch.garbled ? "the renderer sent " + watch.garble + " at " + stage(nextView)
                          : "the renderer " + howItDied(watch.status) + " at " + stage(nextView);
        if (nextView >= 0 && !finished)
            outcome.views[static_cast<size_t>(nextView)].problem =
                "crashed: the renderer " + howItDied(watch.status);
        notChecked = "not checked: the renderer crashed at " + stage(nextView);
    } else if (outcome.error == CheckError::kDidNotBuild) {
        notChecked = "not checked: the shaders did not build";
    } else if (outcome.error == CheckError::kNoGl) {
        notChecked = "not checked: no GL context";
    }
    for (ViewOutcome& view : outcome.views) {
        if (view.scored || !view.problem.empty()) continue;
        view.problem = notChecked.empty() ? "not checked" : notChecked;
    }
}

}  // namespace

CheckRun runCheckProcess(const CheckInput& input, const std::string& shadersDir, bool withPictures,
                         int timeLimitSeconds) {
    CheckRun run;
    run.outcome.lesson = input.lesson.name;
    run.outcome.title = input.lesson.title;
    for (size_t i = 0; i < input.lesson.views.size(); ++i) {
        ViewOutcome view;
        view.view = static_cast<int>(i);
        view.scene = sceneName(input.lesson.views[i].scene);
        run.outcome.views.push_back(view);
        ViewPictures pictures;
        if (i < input.references.size()) pictures.reference = input.references[i];
        run.pictures.push_back(std::move(pictures));
    }

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.outcome.error = CheckError::kCrashed;
        run.outcome.errorDetail = std::string("no pipe to a renderer: ") + strerror(errno);
        return run;
    }
    fflush(stdout);  // nothing buffered here may be written twice
    fflush(stderr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        run.outcome.error = CheckError::kCrashed;
        run.outcome.errorDetail = std::string("no renderer process: ") + strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (child == 0) {
        // A renderer stuck in a shader must not outlive a check that was itself killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        renderInChild(fds[1], input, shadersDir, withPictures);
    }
    close(fds[1]);

    int nextView = -1;  // -1 while the shaders build, then the view awaited
    bool finished = false;
    const Watch watch = watchChild(child, fds[0], timeLimitSeconds, run, nextView, finished);
    close(fds[0]);
    conclude(watch, nextView, finished, timeLimitSeconds, run);
    return run;
}

}  // namespace velaro
