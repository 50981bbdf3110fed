#include "platform/desktop/ClassGrading.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "gallery/Lesson.h"
#include "platform/desktop/CheckCommand.h"
#include "platform/desktop/CheckReport.h"

namespace velaro {

namespace {

using Clock = std::chrono::steady_clock;

const char kSelf[] = "/proc/self/exe";  // this very program, wherever it was started from
const int kExtraSeconds = 30;  // a check's own start-up and lesson reading, beyond its views

// One learner's check process while it runs.
struct Running {
    size_t learner = 0;  // index into the sorted learners
    pid_t pid = -1;
    int fd = -1;         // the read end of its stdout
    std::string output;  // its JSON, as it comes
    Clock::time_point deadline;
};

void complain(const std::string& message) {
    fprintf(stderr, "velaro-gallery: %s\n", message.c_str());
}

// Starts `velaro-gallery --check LESSON --shaders FOLDER --json ...` with its stdout on a
// pipe, its stdin and stderr on /dev/null: the compiler's logs are in its JSON.
bool start(const std::vector<std::string>& arguments, Running& running, std::string& error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&running.pid, kSelf, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        error = std::string("cannot start a check: ") + strerror(spawned);
        return false;
    }
    running.fd = fds[0];
    return true;
}

// The outcome of a check process that has ended, from its JSON and how it exited.
CheckOutcome conclude(const Running& running, int status, bool overran, int overrunSeconds) {
    CheckOutcome outcome;
    if (overran) {
        outcome.error = CheckError::kStopped;
        outcome.errorDetail =
            "the check did not finish within " + std::to_string(overrunSeconds) + " s";
        return outcome;
    }
    const bool graded = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    std::string error;
    if (graded && readCheckJson(running.output, outcome, error)) {
        // A check's exit code and its JSON must agree, or neither is believed.
        if ((WEXITSTATUS(status) == 0) == outcome.passed()) return outcome;
        error = "its exit code and its result disagree";
    }
    outcome = CheckOutcome();
    outcome.error = CheckError::kCrashed;
    if (WIFSIGNALED(status)) {
        outcome.errorDetail = "the check was killed by signal " + std::to_string(WTERMSIG(status)) +
                              " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (!graded) {
        outcome.errorDetail = "the check exited with status " + std::to_string(WEXITSTATUS(status));
    } else {
        outcome.errorDetail = "the check's result does not read: " + error;
    }
    return outcome;
}

// Reads what a running check has written; false once it has closed its stdout.
bool drain(Running& running) {
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = read(running.fd, chunk, sizeof chunk);
        if (n > 0) {
            running.output.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing more for now; end of file, or an error, ends it all the same.
        return n < 0 && errno == EAGAIN;
    }
}

int processors() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1 : static_cast<int>(std::min(online, 256L));
}

}  // namespace

bool listLearners(const std::string& submissionsDir, std::vector<std::string>& learners,
                  std::string& error) {
    DIR* folder = opendir(submissionsDir.c_str());
    if (folder == nullptr) {
        error = "cannot read " + submissionsDir + ": " + strerror(errno);
        return false;
    }
    learners.clear();
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        std::string path = submissionsDir;
        path += '/';
        path += name;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) learners.push_back(name);
    }
    closedir(folder);
    std::sort(learners.begin(), learners.end());
    return true;
}

int runClassGrading(const Options& options) {
    CheckInput input;
    if (!readCheckInput(options, input)) return 2;
    std::vector<std::string> learners;
    std::string error;
    if (!listLearners(options.submissionsDir, learners, error)) {
        complain(error);
        return 2;
    }
    if (learners.empty()) {
        complain(options.submissionsDir + " has no learner's folder in it");
        return 2;
    }

    // Each check waits at most the limit for its build and for each view; past that and
    // its own start-up, it is stuck in a way its own limit did not catch.
    const int views = static_cast<int>(input.lesson.views.size());
    const int overrunSeconds = (views + 1) * options.timeLimitSeconds + kExtraSeconds;
    const int workers = std::min(processors(), static_cast<int>(learners.size()));
    std::vector<LearnerGrade> grades(learners.size());
    std::vector<Running> running;
    size_t next = 0;
    size_t done = 0;
    bool allPassed = true;
    fprintf(stderr, "velaro-gallery: grading %zu learners on %s, %d at a time\n", learners.size(),
            input.lesson.name.c_str(), workers);

    while (done < learners.size()) {
        // Keep every worker busy while learners wait.
        while (next < learners.size() && static_cast<int>(running.size()) < workers) {
            Running check;
            check.learner = next;
            grades[next].learner = learners[next];
            std::vector<std::string> arguments = {"velaro-gallery",
                                                  "--check",
                                                  input.lesson.name,
                                                  "--shaders",
                                                  options.submissionsDir + "/" + learners[next],
                                                  "--json",
                                                  "--time-limit",
                                                  std::to_string(options.timeLimitSeconds)};
            if (!options.lessonsDir.empty()) {
                arguments.push_back("--lessons");
                arguments.push_back(options.lessonsDir);
            }
            ++next;
            if (!start(arguments, check, error)) {
                grades[check.learner].outcome.error = CheckError::kCrashed;
                grades[check.learner].outcome.errorDetail = error;
                ++done;
                allPassed = false;
                continue;
            }
            fcntl(check.fd, F_SETFL, O_NONBLOCK);
            check.deadline = Clock::now() + std::chrono::seconds(overrunSeconds);
            running.push_back(std::move(check));
        }
        if (running.empty()) continue;

        std::vector<pollfd> ready;
        ready.reserve(running.size());
        for (const Running& check : running) ready.push_back({check.fd, POLLIN, 0});
        Clock::time_point soonest = running.front().deadline;
        for (const Running& check : running) soonest = std::min(soonest, check.deadline);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
        if (poll(ready.data(), ready.size(), static_cast<int>(std::max<long long>(wait, 0))) < 0 &&
            errno != EINTR) {
            // Never happens with good arguments; if it does, no running check is waited for
            // and none of them is taken as a pass.
            complain(std::string("cannot wait for the checks: ") + strerror(errno));
            for (const Running& check : running) kill(check.pid, SIGKILL);
            for (const Running& check : running) waitpid(check.pid, nullptr, 0);
            return 1;
        }

        for (size_t i = running.size(); i-- > 0;) {
            Running& check = running[i];
            const bool overran = Clock::now() >= check.deadline;
            if (!overran && (ready[i].revents == 0 || drain(check))) continue;
            if (overran) kill(check.pid, SIGKILL);
            int status = 0;
            while (waitpid(check.pid, &status, 0) < 0 && errno == EINTR) {
            }
            close(check.fd);
            CheckOutcome outcome = conclude(check, status, overran, overrunSeconds);
            if (outcome.lesson.empty()) outcome.lesson = input.lesson.name;
            LearnerGrade& grade = grades[check.learner];
            grade.outcome = std::move(outcome);
            allPassed = allPassed && grade.outcome.passed();
            ++done;
            const char* verdict = grade.outcome.error != CheckError::kNone ? "error"
                                  : grade.outcome.passed()                 ? "pass"
                                                                           : "fail";
            fprintf(stderr, "velaro-gallery: [%zu/%zu] %s: %s\n", done, learners.size(),
                    grade.learner.c_str(), verdict);
            running.erase(running.begin() + static_cast<long>(i));
        }
    }

    const std::string csv = classCsv(grades, views);
    fwrite(csv.data(), 1, csv.size(), stdout);
    fflush(stdout);
    return allPassed ? 0 : 1;
}

}  // namespace velaro
