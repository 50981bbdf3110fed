#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "gallery/LessonPicture.h"
#include "gallery/ShaderFiles.h"
#include "gallery/ShaderWatcher.h"
#include "gallery/Ssim.h"

namespace velaro {

// A lesson open in a window, whatever shows it: the learner's shader pair, built from
// their files and watched, one of the lesson's views at a time rendered offscreen with it,
// shown as it is, as the reference or as one of their comparisons, and every view's check.
// Platform-neutral: the platform reads the lesson and its reference pictures, feeds input
// through the session and asks for frames. Lives in one GL context: the learner's program
// and the picture's texture are that context's.
class LessonMode {
public:
    // A view's check as the window shows it.
    struct Result {
        bool checked = false;
        double score = 0.0;
        bool passed = false;
        std::string problem;  // why there is no score; else empty
    };

    // references[i] is view i's picture, empty where there is none. The learner's files are
    // shadersDir/lesson.vertexFile and .fragmentFile; they are built now and watched after.
    LessonMode(Lesson lesson, std::vector<Image> references, const std::string& shadersDir);
    ~LessonMode();  // the picture's texture and framebuffer go
    LessonMode(const LessonMode&) = delete;
    LessonMode& operator=(const LessonMode&) = delete;

    void stepView(int step);  // 1 the next, -1 the previous, wrapping round
    void cycleShown();
    // The slide's divider to the picture's column under the window's column x.
    void moveDivider(int windowX, int windowWidth, int windowHeight);
    // Renders and checks every view with the learner's program, printing a line a view and
    // a summary on stdout. Needs the gallery of the current context.
    void checkAll(Gallery& gallery);
    // Builds the learner's pair again; the last good program stays on a failure. Returns
    // whether the new one is in use.
    bool reload();
    // Looks at the learner's files (the caller paces it) and rebuilds when they changed.
    // Returns whether it rebuilt, whatever came of it.
    bool pollFiles();
    // The flicker's turn from the platform's clock.
    void tick(int nowMs);
    // Renders the view when it is out of date, composes what is shown and copies it into
    // the window's framebuffer, fitted and centred, the rest grey. Leaves the window's
    // framebuffer bound, its viewport set and the frame's fixed state as it was.
    void draw(Gallery& gallery, int windowWidth, int windowHeight);
    // The lines about the lesson over the picture: title, view, what is shown, the view's
    // result, the check's results, the last build's outcome. Rebuilt only when changed.
    const std::vector<std::string>& statusLines() const;
    // "velaro-gallery: lesson NAME", for the window's title.
    std::string title() const { return "velaro-gallery: lesson " + lesson.name; }

    const Lesson& lessonShown() const { return lesson; }
    int view() const { return viewIndex; }
    int viewCount() const { return static_cast<int>(lesson.views.size()); }
    LessonShown shown() const { return shownNow; }
    int dividerColumn() const;  // in the current view's picture
    const Result& result(int view) const { return views[static_cast<size_t>(view)].result; }
    bool programUsable() const { return learner->usable(); }
    // The picture last composed, as the window shows it; empty before the first draw.
    const Image& picture() const { return composed; }

private:
    struct ViewState {
        Image reference;
        Image theirs;  // rendered with the current program, when rendered is set
        bool rendered = false;
        bool haveComparison = false;
        Comparison comparison;
        Result result;
    };

    ViewState& current() { return views[static_cast<size_t>(viewIndex)]; }
    void renderCurrent(Gallery& gallery);
    void compose();
    void upload();
    void blit(int windowWidth, int windowHeight);
    void forgetPictures();  // after a new program: nothing rendered with the old one stays
    void changed() {
        pictureStale = true;
        linesStale = true;
    }

    Lesson lesson;
    std::vector<ViewState> views;
    std::string vertexPath;  // kept: ShaderFiles holds their characters
    std::string fragmentPath;
    std::unique_ptr<ShaderFiles> learner;
    std::unique_ptr<ShaderWatcher> watcher;
    std::string buildMessage;  // the last build's outcome, a line each

    int viewIndex = 0;
    LessonShown shownNow = LessonShown::kTheirs;
    float divider = 0.5f;  // of the picture's width
    bool flickerOnReference = false;

    Image composed;
    bool pictureStale = true;  // composed is not what the state says
    bool textureStale = true;  // the texture does not hold composed
    mutable bool linesStale = true;
    mutable std::vector<std::string> lines;

    GLuint texture = 0;  // composed, for the blit; made at the first draw
    GLuint framebuffer = 0;
    int textureWidth = 0;
    int textureHeight = 0;
};

}  // namespace velaro
