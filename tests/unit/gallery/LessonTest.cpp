/*
 * Tests the gallery's lesson layer: reading a views table into LessonView records, placing a
 * camera eye from a view's pose, loading a lesson folder, finding lessons by folder name or
 * subject, and building reference and lessons-folder paths. The parsing tests add one line after
 * four good ones, so each row checks either the fifth parsed view or the exact error text. The
 * loading tests build a fresh fixture folder for each case and break one file in it, so the error
 * must name that file. Failed parses and loads are also checked to leave their output unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "gallery/Lesson.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::LessonView;

// Four lines of a good views table; a test's own line comes after them.
const char* const kFourViews =
    "mobile 0 0 10 0 64x64\n"
    "car 0 0 10 0 64x64\n"
    "robot 0 0 10 0 64x64\n"
    "solar 0 0 10 0 64x64\n";

// Writes every field of a view into one string, so a single EXPECT_EQ compares a whole view and a
// mismatch shows all fields at once; %g prints 4.5 as "4.5" and 10.0 as "10", which is the form
// the rows use.
std::string viewFields(const LessonView& v) {
    char text[160];
    snprintf(text, sizeof text, "scene=%d yaw=%g pitch=%g distance=%g time=%d size=%dx%d", v.scene,
             static_cast<double>(v.yaw), static_cast<double>(v.pitch),
             static_cast<double>(v.distance), v.timeMs, v.width, v.height);
    return text;
}

// One line after four good ones: what it reads as, or the message naming line 5.
TEST(GalleryLesson, ViewLinesAreReadStrictly) {
    // A row pairs one raw views line with what it must give: the fifth view's fields through
    // viewFields when it parses, otherwise the whole error text.
    struct Row {
        const char* line;
        const char* result;  // the fifth view's fields, or the whole error
    };
    // The rows probe each field at both ends of its range and in malformed spellings. A tab before
    // the scene, doubled spaces, a trailing '#' comment and a trailing \r are all accepted. Scene
    // names are case-sensitive ("Car" fails). nan, 1e1, "1-2" and "20.0" are refused as numbers,
    // and a time must be a multiple of 20, so 30 fails while 0 and 3600000 pass.
    const Row rows[] = {
        {"torus 30 -20 4.5 1500 320x240",
         "scene=10 yaw=30 pitch=-20 distance=4.5 time=1500 size=320x240"},
        {"\tlights  -360 85 0.5 3600000 16x4096  # the far end of every range\r",
         "scene=13 yaw=-360 pitch=85 distance=0.5 time=3600000 size=16x4096"},
        {"sa 360 -85 80 0 4096x16", "scene=12 yaw=360 pitch=-85 distance=80 time=0 size=4096x16"},
        {"boat 0 0 10 0 64x64", "line 5: unknown scene 'boat'"},
        {"Car 0 0 10 0 64x64", "line 5: unknown scene 'Car'"},
        {"car 0 0 10 0", "line 5: want SCENE YAW PITCH DISTANCE TIME WxH, found 5 words"},
        {"car 0 0 10 0 64x64 7", "line 5: want SCENE YAW PITCH DISTANCE TIME WxH, found 7 words"},
        {"car 361 0 10 0 64x64", "line 5: bad yaw '361': want degrees, -360 to 360"},
        {"car nan 0 10 0 64x64", "line 5: bad yaw 'nan': want degrees, -360 to 360"},
        {"car 1e1 0 10 0 64x64", "line 5: bad yaw '1e1': want degrees, -360 to 360"},
        {"car 0 85.5 10 0 64x64", "line 5: bad pitch '85.5': want degrees, -85 to 85"},
        {"car 0 -86 10 0 64x64", "line 5: bad pitch '-86': want degrees, -85 to 85"},
        {"car 0 0 0.4 0 64x64", "line 5: bad distance '0.4': want 0.5 to 80"},
        {"car 0 0 80.01 0 64x64", "line 5: bad distance '80.01': want 0.5 to 80"},
        {"car 0 0 1-2 0 64x64", "line 5: bad distance '1-2': want 0.5 to 80"},
        {"car 0 0 10 30 64x64",
         "line 5: bad time '30': want milliseconds, 0 to 3600000 in steps of 20"},
        {"car 0 0 10 -20 64x64",
         "line 5: bad time '-20': want milliseconds, 0 to 3600000 in steps of 20"},
        {"car 0 0 10 3600020 64x64",
         "line 5: bad time '3600020': want milliseconds, 0 to 3600000 in steps of 20"},
        {"car 0 0 10 20.0 64x64",
         "line 5: bad time '20.0': want milliseconds, 0 to 3600000 in steps of 20"},
        {"car 0 0 10 0 15x64", "line 5: bad size '15x64': want WxH, each 16 to 4096"},
        {"car 0 0 10 0 64x4097", "line 5: bad size '64x4097': want WxH, each 16 to 4096"},
        {"car 0 0 10 0 64", "line 5: bad size '64': want WxH, each 16 to 4096"},
        {"car 0 0 10 0 64X64", "line 5: bad size '64X64': want WxH, each 16 to 4096"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::vector<LessonView> views;
        std::string error;
        const bool ok = velaro::parseViews(std::string(kFourViews) + row.line + "\n", views, error);
        if (ok) {
            ASSERT_EQ(views.size(), 5u);
            EXPECT_EQ(viewFields(views[4]), row.result);
            // The first view is checked as well, to show that the four leading lines still read as
            // mobile (scene 0) at distance 10 and 64x64.
            EXPECT_EQ(viewFields(views[0]), "scene=0 yaw=0 pitch=0 distance=10 time=0 size=64x64");
        } else {
            EXPECT_EQ(error, row.result);
            // The vector starts empty, so finding any view left in it after a refusal means the
            // parser kept partial results.
            EXPECT_TRUE(views.empty()) << "a failed parse leaves the views as they were";
        }
    }
}

// Comments and blank lines do not count as views or shift the line numbers; the count is
// bounded both ways.
TEST(GalleryLesson, ViewCountIsBoundedAndLinesAreNumberedAsWritten) {
    const std::string line = "cube 0 0 5 0 64x64\n";
    struct Row {
        std::string text;
        const char* error;  // "" when it parses
    };
    // Sixteen copies is the most a lesson may hold; the row after it adds one more line and must
    // be refused with "17 views".
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += line;
    const Row rows[] = {
        {"# views\n\n" + line + line + "   # none here\n" + line + line, ""},
        {line + line + line, "3 views: a lesson has 4 to 16"},
        {"", "0 views: a lesson has 4 to 16"},
        {sixteen, ""},
        {sixteen + line, "17 views: a lesson has 4 to 16"},
        {"# a\n\n\t\n" + line + "cube 0 0 5 0\n",
         "line 5: want SCENE YAW PITCH DISTANCE TIME "
         "WxH, found 5 words"},
        {line + "cube 0 0 5 0 64x64 # trailing\r\n" + line + line, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<LessonView> views;
        std::string error;
        // Parsing must succeed exactly when the row expects no error, and the error string must
        // stay empty on success.
        EXPECT_EQ(velaro::parseViews(row.text, views, error), *row.error == '\0');
        EXPECT_EQ(error, row.error);
    }
}

// The eye from the pose, against values worked out by hand: yaw turns about +y from +z
// towards +x, pitch lifts towards +y.
TEST(GalleryLesson, ViewEyeOrbitsTheCentre) {
    struct Row {
        float yaw, pitch, distance;
        glm::vec3 eye;  // about a centre at (1, 2, 3)
    };
    // sqrt(0.5) is both the sine and the cosine of 45 degrees, so the pitch-45 row expects the eye
    // 2*half up and 2*half back along +z.
    const float half = std::sqrt(0.5f);
    // The rows agree with eye = centre + distance * (sin yaw cos pitch, sin pitch, cos yaw cos
    // pitch). For yaw 90, pitch -30, distance 4: x = 1 + 4*cos 30 = 1 + 4*sqrt(0.75), about 4.464;
    // y = 2 + 4*sin(-30) = 0; z = 3 + 4*cos 90 = 3.
    const Row rows[] = {
        {0.0f, 0.0f, 10.0f, {1.0f, 2.0f, 13.0f}},
        {90.0f, 0.0f, 2.0f, {3.0f, 2.0f, 3.0f}},
        {-90.0f, 0.0f, 2.0f, {-1.0f, 2.0f, 3.0f}},
        {180.0f, 0.0f, 4.0f, {1.0f, 2.0f, -1.0f}},
        {0.0f, 45.0f, 2.0f, {1.0f, 2.0f + 2.0f * half, 3.0f + 2.0f * half}},
        {90.0f, -30.0f, 4.0f, {1.0f + 4.0f * std::sqrt(0.75f), 0.0f, 3.0f}},
    };
    for (const Row& row : rows) {
        LessonView view;
        view.yaw = row.yaw;
        view.pitch = row.pitch;
        view.distance = row.distance;
        const glm::vec3 eye = velaro::viewEye(view, glm::vec3(1.0f, 2.0f, 3.0f));
        // Each axis is compared separately with a 1e-5 tolerance, which leaves room for float
        // rounding in the trigonometry.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(eye[axis], row.eye[axis], 1e-5f)
                << "yaw " << row.yaw << " pitch " << row.pitch << " axis " << axis;
    }
}

// A lesson folder with every file a lesson needs, in a temporary folder of lessons.
struct FixtureLesson {
    velaro::test::TempFolder lessons;
    // Members are initialised in declaration order, so lessons exists and path() names its folder
    // before this line runs; declaring folder first would call path() on an object not yet built.
    std::string folder = lessons.path() + "/04-diffuse";

    FixtureLesson() {
        mkdir(folder.c_str(), 0700);
        // Only a line that begins with "# " is a title: "#not a title" lacks the space. The \r
        // after "Diffuse light" must be dropped, and "# Later" must be ignored because the first
        // title wins.
        lessons.write("04-diffuse/lesson.md",
                      "Some words first.\n#not a title\n# Diffuse light\r\n\n# Later\n");
        lessons.write("04-diffuse/views.txt", kFourViews);
        lessons.write("04-diffuse/diffuse.vert", "v");
        lessons.write("04-diffuse/diffuse.frag", "f");
        // An empty folder with the NN- prefix still counts as a lesson for listing, although it
        // has none of a lesson's files.
        mkdir((lessons.path() + "/01-flat-color").c_str(), 0700);
        mkdir((lessons.path() + "/notes").c_str(), 0700);  // no NN- prefix: not a lesson
        // A plain file carrying a lesson-style name, so that listing and finding must accept
        // folders only.
        lessons.write("02-file", "not a folder");
    }
};

TEST(GalleryLesson, LoadReadsTitleFilesAndViews) {
    const FixtureLesson fixture;
    // The lesson is loaded with and without a trailing slash: name is the last path part either
    // way, while folder is kept exactly as it was passed in.
    for (const std::string& folder : {fixture.folder, fixture.folder + "/"}) {
        velaro::Lesson lesson;
        std::string error;
        ASSERT_TRUE(velaro::loadLesson(folder, lesson, error)) << error;
        EXPECT_EQ(lesson.name, "04-diffuse");
        EXPECT_EQ(lesson.folder, folder);
        EXPECT_EQ(lesson.title, "Diffuse light");
        // The shader files are reported as bare names inside the lesson folder, not as full paths.
        EXPECT_EQ(lesson.vertexFile, "diffuse.vert");
        EXPECT_EQ(lesson.fragmentFile, "diffuse.frag");
        // text holds lesson.md from its very start, including the words before the title.
        EXPECT_EQ(lesson.text.substr(0, 17), "Some words first.");
        EXPECT_EQ(lesson.views.size(), 4u);
    }
}

// Each broken lesson names the file at fault.
TEST(GalleryLesson, LoadNamesWhatIsMissingOrWrong) {
    struct Row {
        const char* file;
        const char* contents;  // nullptr: removed
        const char* error;     // after the folder's path and a slash
    };
    // Each row breaks exactly one file. The views errors keep the parser's wording, with a
    // singular "1 view" for a count of one, and its line number counts lines inside views.txt.
    const Row rows[] = {
        {"lesson.md", nullptr, "lesson.md: missing"},
        {"lesson.md", "no title here\n#Nor here\n",
         "lesson.md: no title: its first '# ' line is "
         "the lesson's title"},
        {"views.txt", nullptr, "views.txt: missing"},
        {"views.txt", "cube 0 0 5 0 64x64\n", "views.txt: 1 view: a lesson has 4 to 16"},
        {"views.txt", "cube 0 0 5 0 64x64\ncube 0 99 5 0 64x64\n",
         "views.txt: line 2: bad pitch '99': want degrees, -85 to 85"},
        {"diffuse.vert", nullptr, "diffuse.vert: missing"},
        {"diffuse.frag", nullptr, "diffuse.frag: missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + (row.contents ? row.contents : "removed"));
        // A new fixture per row, so the file removed or rewritten by one row cannot affect the
        // next.
        const FixtureLesson fixture;
        const std::string path = fixture.folder + "/" + row.file;
        if (row.contents) {
            fixture.lessons.write(std::string("04-diffuse/") + row.file, row.contents);
        } else {
            std::remove(path.c_str());
        }
        velaro::Lesson lesson;
        std::string error;
        EXPECT_FALSE(velaro::loadLesson(fixture.folder, lesson, error));
        // Every error starts with the lesson folder's path and a slash, followed by the file at
        // fault.
        EXPECT_EQ(error, fixture.folder + "/" + row.error);
        // lesson starts default-constructed, so an empty name shows the failed load did not fill
        // it in.
        EXPECT_EQ(lesson.name, "") << "a failed load leaves the lesson as it was";
    }

    // A folder whose name has no subject, and a views file that is a folder.
    const FixtureLesson fixture;
    velaro::Lesson lesson;
    std::string error;
    // "notes" exists and is a folder, but without an NN- prefix it is refused for its name before
    // any file inside it is looked at.
    EXPECT_FALSE(velaro::loadLesson(fixture.lessons.path() + "/notes", lesson, error));
    EXPECT_EQ(error, fixture.lessons.path() +
                         "/notes: a lesson's folder is named NN-SUBJECT, as "
                         "04-diffuse");
    std::remove((fixture.folder + "/views.txt").c_str());
    // Replacing views.txt with a folder of the same name must give "not a regular file" rather
    // than "missing", so the loader tells an existing path from a readable file.
    mkdir((fixture.folder + "/views.txt").c_str(), 0700);
    EXPECT_FALSE(velaro::loadLesson(fixture.folder, lesson, error));
    EXPECT_EQ(error, fixture.folder + "/views.txt: not a regular file");
}

// Lessons are found by folder name or subject; a miss lists what there is.
TEST(GalleryLesson, FindByFolderOrSubject) {
    const FixtureLesson fixture;
    const std::string dir = fixture.lessons.path();
    // Only NN- prefixed folders are listed: "notes" and the file "02-file" are left out.
    // 01-flat-color comes first even though 04-diffuse was created first.
    EXPECT_EQ(velaro::listLessons(dir), (std::vector<std::string>{"01-flat-color", "04-diffuse"}));
    struct Row {
        const char* name;
        std::string found;
    };
    // A name matches either the whole folder name or exactly the subject after the NN- prefix.
    // Part of a subject ("flat") or the number alone ("04") finds nothing.
    const Row rows[] = {
        {"04-diffuse", dir + "/04-diffuse"},
        {"diffuse", dir + "/04-diffuse"},
        {"flat-color", dir + "/01-flat-color"},
        {"flat", ""},
        {"04", ""},
        {"notes", ""},
        {"02-file", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_EQ(velaro::findLesson(dir, row.name, error), row.found);
        // On a miss, findLesson returns an empty path and an error listing every lesson in the
        // folder; on a hit, the error stays empty.
        EXPECT_EQ(error, row.found.empty() ? "no lesson '" + std::string(row.name) + "' in " + dir +
                                                 "; the lessons are: 01-flat-color 04-diffuse"
                                           : "");
    }
    std::string error;
    // A folder with no lessons at all gets its own message instead of an empty list.
    EXPECT_EQ(velaro::findLesson(dir + "/nowhere", "diffuse", error), "");
    EXPECT_EQ(error, "no lesson 'diffuse': there are no lessons in " + dir + "/nowhere");
}

TEST(GalleryLesson, PathsBesideTheProgramAndInTheLesson) {
    // The view index is zero-based while the file number is one-based: index 0 gives view-1.png
    // and index 11 gives view-12.png.
    EXPECT_EQ(velaro::referencePath("lessons/04-diffuse", 0),
              "lessons/04-diffuse/reference/view-1.png");
    EXPECT_EQ(velaro::referencePath("x", 11), "x/reference/view-12.png");
    // The test binary lives in the build's tests/ folder.
    const std::string folder = velaro::lessonsFolder();
    EXPECT_EQ(folder.substr(folder.size() - std::string("/tests/lessons").size()),
              "/tests/lessons");
}

}  // namespace
