/*
 * Tests three parts of the shader gallery: the stat-only check of a shader path, building a vertex
 * and fragment pair with its diagnostics, and the watcher and throttle that decide when to
 * rebuild. Each table-driven test makes its files in a temporary folder and rewrites or removes
 * them between rows. One ShaderFiles object is kept across the rows of a test, so each row also
 * checks what that object keeps or clears from the rows before it. The watcher is polled twice per
 * change, so a change counts only when it is reported exactly once.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gallery/ShaderFiles.h"
#include "gallery/ShaderWatcher.h"
#include "gallery/Throttle.h"
#include "tests/support/GlHelpers.h"

namespace {

// Opens with "w", which creates the file or empties an existing one. A failed ASSERT here only
// returns from this helper, so the calling test carries on and reports its own mismatch.
void write(const std::string& path, const char* text) {
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs(text, file);
    fclose(file);
}

// Makes a file of an exact size without writing its bytes: truncate grows the empty file, so 1024L
// * 1024L + 1 gives 1048577 bytes.
void sized(const std::string& path, off_t bytes) {
    write(path, "");
    ASSERT_EQ(truncate(path.c_str(), bytes), 0);
}

// An empty problem string means the path is acceptable; the rows sit on both sides of the 1 MiB
// limit, which is inclusive.
TEST(GalleryShaderFiles, ProblemsComeFromStatAlone) {
    const velaro::test::TempFolder scratch;
    const std::string path = scratch.path() + "/shader";
    struct Row {
        const char* name;
        void (*make)(const std::string&);
        const char* problem;
    };
    const Row rows[] = {
        {"missing", [](const std::string&) {}, "missing"},
        {"empty", [](const std::string& p) { write(p, ""); }, ""},
        {"exactly 1 MiB", [](const std::string& p) { sized(p, 1024L * 1024L); }, ""},
        {"a byte more", [](const std::string& p) { sized(p, 1024L * 1024L + 1); },
         "larger than 1 MiB"},
        {"folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }, "not a regular file"},
        {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
    };
    // Every row uses the same path, so each row must leave it absent for the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.make(path);
        EXPECT_EQ(velaro::shaderFileProblem(path.c_str()), row.problem);
        // Only one of rmdir and unlink applies to what the row made, and the other call simply
        // fails, so the path is gone either way.
        rmdir(path.c_str());
        unlink(path.c_str());
    }
}

// What a failed build names, and that it leaves the last good program in place.
TEST(GalleryShaderFiles, BuildNamesTheFileAtFaultAndKeepsTheLastGoodProgram) {
    const velaro::test::TempFolder scratch;
    const std::string vertex = scratch.path() + "/v.vert";
    const std::string fragment = scratch.path() + "/f.frag";
    const char* const goodVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* const goodFragment =
        "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    // The object is made before its files exist and reads them only when build is called.
    velaro::ShaderFiles files(vertex.c_str(), fragment.c_str());
    write(vertex, goodVertex);
    write(fragment, goodFragment);
    // build returns an empty string on success and the failure text otherwise.
    ASSERT_EQ(files.build(), "");
    // The id of this first good program is what every failed build below must leave in place.
    const GLuint good = files.program().id;

    struct Row {
        const char* name;
        const char* vertexText;  // nullptr: no file
        const char* fragmentText;
        std::string failure;
    };
    const Row rows[] = {
        {"fragment missing", goodVertex, nullptr, fragment + ": missing"},
        {"vertex does not compile", "#version 330 core\nvoid main() {", goodFragment,
         vertex + ": does not compile"},
        {"fragment does not compile", goodVertex, "#version 330 core\nvoid main() { x; }\n",
         fragment + ": does not compile"},
        {"no main to link", goodVertex, "#version 330 core\nout vec4 colour;\n",
         vertex + " and " + fragment + ": do not link"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files are removed first, so a nullptr text leaves that file missing rather than
        // holding the last row's text.
        unlink(vertex.c_str());
        unlink(fragment.c_str());
        if (row.vertexText) write(vertex, row.vertexText);
        if (row.fragmentText) write(fragment, row.fragmentText);
        EXPECT_EQ(files.build(), row.failure);
        // A failed build still reports a usable object, because the earlier program stays bound.
        EXPECT_TRUE(files.usable());
        EXPECT_EQ(files.program().id, good);
    }
}

// The diagnostics of a failed build: one for each file at fault, with the first error's line
// and words from the compiler's own log, or one for the link; none after a good build.
TEST(GalleryShaderFiles, DiagnosticsNameEachFileLineAndError) {
    const velaro::test::TempFolder scratch;
    const std::string vertex = scratch.path() + "/v.vert";
    const std::string fragment = scratch.path() + "/f.frag";
    const char* const goodVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* const goodFragment =
        "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    // "x" is undeclared on the third line, whose tenth column begins the statement.
    const char* const badFragment =
        "#version 330 core\nout vec4 colour;\nvoid main() { colour = x; }\n";
    const char* const badVertex = "#version 330 core\n\nvoid main() { gl_Position = y; }\n";
    struct Expected {
        std::string file;
        int line;
        const char* message;  // the whole message; nullptr: any, but not empty
        const char* inLog;    // a part of the log
    };
    struct Row {
        const char* name;
        const char* vertexText;  // nullptr: no file
        const char* fragmentText;
        std::vector<Expected> diagnostics;
    };
    const Row rows[] = {
        {"both missing",
         nullptr,
         nullptr,
         {{vertex, 0, "missing", "missing"}, {fragment, 0, "missing", "missing"}}},
        {"fragment does not compile",
         goodVertex,
         badFragment,
         {{fragment, 3, "`x' undeclared", "0:3("}}},
        {"both do not compile",
         badVertex,
         badFragment,
         {{vertex, 3, "`y' undeclared", "0:3("}, {fragment, 3, "`x' undeclared", "0:3("}}},
        {"no main to link",
         goodVertex,
         "#version 330 core\nout vec4 colour;\n",
         {{vertex + " and " + fragment, 0, nullptr, "main"}}},
        {"good", goodVertex, goodFragment, {}},
    };
    // The final "good" row in each pass checks that a successful build clears the previous row's
    // diagnostics.
    velaro::ShaderFiles files(vertex.c_str(), fragment.c_str());
    // The table runs twice: through build, whose empty string means success, and through load,
    // which returns true on success. The diagnostics must match either way.
    for (bool load : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (load ? ", load" : ", build"));
            unlink(vertex.c_str());
            unlink(fragment.c_str());
            if (row.vertexText) write(vertex, row.vertexText);
            if (row.fragmentText) write(fragment, row.fragmentText);
            if (load) {
                EXPECT_EQ(files.load(), row.diagnostics.empty());
            } else {
                EXPECT_EQ(files.build().empty(), row.diagnostics.empty());
            }
            const std::vector<velaro::ShaderDiagnostic>& got = files.diagnostics();
            ASSERT_EQ(got.size(), row.diagnostics.size());
            for (size_t i = 0; i < got.size(); ++i) {
                const Expected& want = row.diagnostics[i];
                EXPECT_EQ(got[i].file, want.file);
                EXPECT_EQ(got[i].line, want.line);
                if (want.message) {
                    EXPECT_EQ(got[i].message, want.message);
                } else {
                    EXPECT_NE(got[i].message, "");
                }
                // The log only has to contain the expected fragment, and it is printed whenever
                // that fragment is missing.
                EXPECT_NE(got[i].log.find(want.inLog), std::string::npos) << got[i].log;
            }
        }
    }
}

// Two pairs of files; each change names the pair whose file changed, once.
TEST(GalleryShaderWatcher, ReportsEachChangeOnceAndOnlyForItsPair) {
    const velaro::test::TempFolder scratch;
    const std::string a = scratch.path() + "/a.vert";
    const std::string b = scratch.path() + "/b.frag";
    const std::string other = scratch.path() + "/c.vert";
    write(a, "first");
    write(other, "other");
    // b is missing at first, so its appearance in the first row counts as a change.
    velaro::ShaderFiles first(a.c_str(), b.c_str());  // b does not exist yet
    // One file serves as both halves of this pair, so a change to it must name the pair only once.
    velaro::ShaderFiles second(other.c_str(), other.c_str());
    velaro::ShaderWatcher watcher({&first, &second});
    using Pairs = std::vector<velaro::ShaderFiles*>;
    // Nothing has changed since the watcher was built, so the first poll is empty.
    EXPECT_EQ(watcher.poll(), Pairs{});

    struct Row {
        const char* name;
        void (*change)(const std::string& a, const std::string& b, const std::string& c);
        Pairs pairs;
    };
    const Row rows[] = {
        {"b appears",
         [](const std::string&, const std::string& y, const std::string&) { write(y, "x"); },
         {&first}},
        {"a rewritten, same size",
         [](const std::string& x, const std::string&, const std::string&) {
             // The text has the same length as before, and the modification time is set ten
             // seconds earlier. A check that only looks for later times or size changes would miss
             // this.
             struct stat before {};
             stat(x.c_str(), &before);
             // Only the time tells: back-date it, as a restore from a backup would.
             write(x, "FIRST");
             // The access time is kept as it was; only the modification time moves.
             const timespec times[2] = {before.st_atim, {before.st_mtim.tv_sec - 10, 0}};
             utimensat(AT_FDCWD, x.c_str(), times, 0);
         },
         {&first}},
        {"a replaced by a folder",
         [](const std::string& x, const std::string&, const std::string&) {
             unlink(x.c_str());
             mkdir(x.c_str(), 0700);
         },
         {&first}},
        {"both of the first go: the pair once",
         [](const std::string& x, const std::string& y, const std::string&) {
             // a is now a folder, so it needs rmdir. Both of the first pair's files go, yet the
             // pair appears once.
             rmdir(x.c_str());
             unlink(y.c_str());
         },
         {&first}},
        {"the second's file, and the first's back",
         [](const std::string& x, const std::string&, const std::string& z) {
             // Both pairs change in one poll and come back in the order given to the watcher.
             write(z, "changed");
             write(x, "back");
         },
         {&first, &second}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.change(a, b, other);
        EXPECT_EQ(watcher.poll(), row.pairs);
        // A second poll straight after must be empty, so each change is reported only once.
        EXPECT_EQ(watcher.poll(), Pairs{});  // once per change
    }
}

// The watch's quarter-second throttle: yes once the period has gone by since the last yes,
// and then not again for a period.
TEST(GalleryThrottle, SaysYesOncePerPeriodFromTheLastYes) {
    // Going by the ticks, the first yes comes at 1250, one period after 1000.
    velaro::Throttle throttle(250, 1000);
    const struct {
        int now;
        bool due;
    } ticks[] = {{1000, false}, {1249, false}, {1250, true}, {1251, false}, {1300, false},
                 {1499, false}, {1500, true},  {2000, true}, {2001, false}, {2249, false}};
    // The yes at 1500 comes 250 after the yes at 1250. 2000 is long past due and says yes, and the
    // next period then runs from 2000, so 2001 and 2249 say no.
    for (const auto& tick : ticks) EXPECT_EQ(throttle.due(tick.now), tick.due) << tick.now;
}

}  // namespace
