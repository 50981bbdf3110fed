#pragma once

#include <string>
#include <vector>

#include "gallery/Image.h"
#include "shading/ShaderDiagnostic.h"

namespace velaro {

// What a lesson's check found, as every way of telling it reads it: the terminal's lines,
// JSON, the HTML report, a class's CSV row.

// One view: a score, or the problem that kept it from one.
struct ViewOutcome {
    int view = 0;         // from 0; shown from 1
    std::string scene;    // the scene's name
    bool scored = false;  // false: problem says why there is no score
    double score = 0.0;
    bool passed = false;
    std::string problem;
};

// Why a check could not grade every view, beyond a picture that is wrong.
enum class CheckError {
    kNone,
    kDidNotBuild,  // the learner's shaders: diagnostics say why
    kStopped,      // a view ran out of time and the renderer was stopped
    kCrashed,      // the renderer died
    kNoGl,         // no GL context to render with
};

struct CheckOutcome {
    std::string lesson;  // the lesson's folder name
    std::string title;
    std::vector<ViewOutcome> views;
    std::vector<ShaderDiagnostic> diagnostics;
    CheckError error = CheckError::kNone;
    std::string errorDetail;  // one line: which view stopped, how it crashed, why no GL

    int passedViews() const;
    bool passed() const;  // every view passed, and nothing went wrong
};

// "did not build", "stopped", "crashed", "no GL"; "" for kNone.
const char* checkErrorName(CheckError error);

// A score as shown to people: 4 decimals, cut rather than rounded, so that a score shown
// as 0.9800 has reached 0.98 and one just under never shows as if it had.
std::string scoreText(double score);

// One line a view, the diagnostics, then the verdict ("04-diffuse: pass, 4 of 4 views").
std::string checkText(const CheckOutcome& outcome);

// A JSON string literal of text: quotes, backslashes and control bytes escaped, bytes that
// are not UTF-8 replaced by U+FFFD, so any log gives valid JSON.
std::string jsonString(const std::string& text);

// The outcome as one JSON object and a line break.
std::string checkJson(const CheckOutcome& outcome);

// Reads back what checkJson wrote (the class's grader reads each learner's check so).
// false, with error saying what is missing, for text that is not such an object.
bool readCheckJson(const std::string& text, CheckOutcome& outcome, std::string& error);

// Text for HTML content or a quoted attribute: markup characters as entities, bytes that
// are not UTF-8 replaced by U+FFFD.
std::string htmlText(const std::string& text);

// The report's files, relative to its folder, for view (from 0).
std::string referencePictureName(int view);
std::string theirPictureName(int view);
std::string differencePictureName(int view);

// index.html for the outcome: self-contained, linking the pictures by the names above.
// hasPictures[i] says whether view i's learner's picture and difference exist.
std::string reportHtml(const CheckOutcome& outcome, const std::vector<bool>& hasPictures);

// The pictures of one view that a report shows; empty images are left out.
struct ViewPictures {
    Image reference;
    Image theirs;
    Image difference;
};

// Writes folder/index.html and the views' pictures into folder, which must exist.
bool writeReport(const std::string& folder, const CheckOutcome& outcome,
                 const std::vector<ViewPictures>& pictures, std::string& error);

// One CSV field: quoted when it holds a comma, a quote, a line break or leading or
// trailing space, with quotes doubled.
std::string csvField(const std::string& text);

// One learner's row of a class's grades.
struct LearnerGrade {
    std::string learner;
    CheckOutcome outcome;
};

// "learner,verdict,view 1,...,view N,problem" and one row a learner, in the order given.
// The verdict is pass, fail or error (the check could not grade: problem says why).
std::string classCsv(const std::vector<LearnerGrade>& grades, int viewCount);

}  // namespace velaro
