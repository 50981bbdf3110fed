#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gallery/Image.h"

namespace velaro {

// One picture a lesson is checked on: a scene of the gallery seen from a pose about the
// scene's centre at a time of its clock.
struct LessonView {
    int scene = 0;          // index into the scene table
    float yaw = 0.0f;       // degrees about the world's up; 0 looks from +z towards the centre
    float pitch = 0.0f;     // degrees above the centre's horizon, within -85..85
    float distance = 1.0f;  // world units from the centre, within the orbit's bounds
    int timeMs = 0;         // the scene's clock, in whole 20 ms steps
    int width = 256;        // pixels
    int height = 256;
};

// A lesson is a folder, named for its order and subject ("04-diffuse"):
//   lesson.md            the text; its first "# " line is the title
//   views.txt            the views, one a line (parseViews)
//   SUBJECT.vert/.frag   the starting files the learner edits ("diffuse.vert")
//   solution/            the same two files, written right
//   reference/view-N.png the solution's picture of view N, N from 1
//   mistakes/KIND/       both files with one mistake learners make, which the check must fail
// Adding a lesson touches no code.
struct Lesson {
    std::string name;          // the folder's name
    std::string folder;        // its path
    std::string title;         // from lesson.md
    std::string text;          // lesson.md whole
    std::string vertexFile;    // "diffuse.vert": the name in the learner's folder
    std::string fragmentFile;  // "diffuse.frag"
    std::vector<LessonView> views;
};

inline constexpr int kMinLessonViews = 4;
inline constexpr int kMaxLessonViews = 16;

// Reads a views table: one view a line as "SCENE YAW PITCH DISTANCE TIME WxH", blank lines
// and lines from '#' on ignored. Pure; on failure error names the line and what is wrong.
bool parseViews(const std::string& text, std::vector<LessonView>& views, std::string& error);

// Reads the lesson in folder (not its pictures). On failure error says which file and why.
bool loadLesson(const std::string& folder, Lesson& lesson, std::string& error);

// Where the lessons are: the "lessons" folder beside the running program.
std::string lessonsFolder();

// The lesson folders under lessonsDir, sorted by name.
std::vector<std::string> listLessons(const std::string& lessonsDir);

// The folder of the lesson called name: its folder's name ("04-diffuse") or its subject
// ("diffuse"). Empty when there is none; error then lists the lessons there are.
std::string findLesson(const std::string& lessonsDir, const std::string& name, std::string& error);

// findLesson then loadLesson: the lesson called name under lessonsDir, or beside the program
// when lessonsDir is empty. On failure error says whether there is no such lesson or why
// it cannot be read.
bool findAndLoadLesson(const std::string& lessonsDir, const std::string& name, Lesson& lesson,
                       std::string& error);

// lessonFolder/reference/view-N.png, view counted from 0.
std::string referencePath(const std::string& lessonFolder, int view);

// The eye of a view about a centre.
glm::vec3 viewEye(const LessonView& view, const glm::vec3& center);

}  // namespace velaro
