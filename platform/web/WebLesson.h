#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "gallery/LessonCheck.h"
#include "gallery/ShaderFiles.h"
#include "shading/ShaderDiagnostic.h"

namespace velaro::web {

// Which of a view's pictures the page asks for.
enum class LessonPicture { kTheirs, kReference };

// A lesson open in the page: the lesson read from the in-memory file system, the learner's
// shader pair built from the files the page writes into the working folder, the reference
// pictures the page decoded, and each view's last check. The page draws no scene while a
// lesson is open: every picture is a view rendered offscreen by the gallery's own check.
class WebLesson {
public:
    // Reads the lesson in folder (its text and views). On failure error says why.
    bool open(const std::string& folder, std::string& error);

    // {"name", "title", "text", "vertexFile", "fragmentFile", "views": [{"width", "height"}]}
    std::string describe() const;

    // Builds the learner's pair anew from the files; the last good program stays on a
    // failure, which diagnostics() then describes. Returns whether the new one is in use.
    bool build();
    const std::vector<ShaderDiagnostic>& diagnostics() const { return lastDiagnostics; }
    // Whether there is a learner's program to check with.
    bool usable() const { return learner && learner->usable(); }

    // The reference picture of a view from the page's decoded PNG: width x height RGBA.
    bool setReference(int view, const unsigned char* rgba, int width, int height,
                      std::string& error);

    // Renders the view with the learner's program and compares it with its reference:
    // {"view", "score", "passed", "problem"}. Needs the gallery of the current context.
    std::string check(Gallery& gallery, int view);

    // The learner's picture of the view's last check, or its reference; null when there is
    // none. The comparison of that check; null before one.
    const Image* picture(int view, LessonPicture which) const;
    const Comparison* comparison(int view) const;

    // The context went and came back: every GL name is gone. The learner's pair is made
    // anew; it is built again only when asked to, since the shader may be what stopped it.
    void forgetGl();

    int viewCount() const { return static_cast<int>(lesson.views.size()); }

private:
    struct ViewState {
        Image reference;
        ViewCheck last;  // the last check; theirs empty before one
    };

    Lesson lesson;
    std::string vertexPath;  // kept: ShaderFiles holds their characters
    std::string fragmentPath;
    std::unique_ptr<ShaderFiles> learner;
    std::vector<ShaderDiagnostic> lastDiagnostics;
    std::vector<ViewState> views;
};

}  // namespace velaro::web
