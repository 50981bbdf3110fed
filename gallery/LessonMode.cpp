/*
 * Runs a lesson interactively: the learner's two shader files are watched and rebuilt, the current
 * view is rendered with them, combined with its reference in the chosen display, and shown
 * letterboxed in the window. State moves through stale flags: reload and forgetPictures drop the
 * rendered pictures, renderCurrent marks the picture stale, compose marks the texture stale, and
 * draw runs only the flagged steps, in that order. checkAll renders and scores every view and
 * prints the results. statusLines keeps its text until linesStale is set.
 */
#include "gallery/LessonMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "gallery/LessonCheck.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/ViewRender.h"

namespace velaro {

namespace {

// kLetterboxGrey is a byte value, scaled here to GL's 0 to 1 range for glClearColor.
const float kLetterbox = kLetterboxGrey / 255.0f;

// A reference is kept only when its size is the view's and its bytes fill it: a 256x256 view needs
// 196608 bytes.
bool usableReference(const Image& reference, const LessonView& view) {
    return reference.width == view.width && reference.height == view.height &&
           reference.rgb.size() == static_cast<size_t>(view.width * view.height) * 3;
}

// "0.9912": four places, cut rather than rounded, so that a score just short of passing
// never reads as the pass mark.
std::string scoreText(double score) {
    char text[32];
    // Flooring to four places keeps a failing score below the mark on screen: 0.97499 prints as
    // "0.9749", never "0.9750".
    snprintf(text, sizeof text, "%.4f", std::floor(score * 10000.0) / 10000.0);
    return text;
}

std::string resultText(const LessonMode::Result& result) {
    // A problem replaces the score, because a view with a problem has no score to show.
    if (!result.problem.empty()) return result.problem;
    return scoreText(result.score) + (result.passed ? " pass" : " fail");
}

}  // namespace

LessonMode::LessonMode(Lesson lesson_, std::vector<Image> references, const std::string& shadersDir)
    : lesson(std::move(lesson_)),
      views(lesson.views.size()),
      vertexPath(shadersDir + "/" + lesson.vertexFile),
      fragmentPath(shadersDir + "/" + lesson.fragmentFile),
      learner(std::make_unique<ShaderFiles>(vertexPath.c_str(), fragmentPath.c_str())) {
    // References pair with views by index: extra references are ignored, and a view without one is
    // left with an empty reference.
    for (size_t i = 0; i < views.size() && i < references.size(); ++i) {
        // An empty reference means there is none and is skipped quietly; a mismatched one is
        // reported and then dropped.
        if (references[i].rgb.empty()) continue;
        const LessonView& view = lesson.views[i];
        if (!usableReference(references[i], view)) {
            fprintf(stderr,
                    "velaro-gallery: %s: the reference of view %zu is %dx%d, the view %dx%d; "
                    "it is not compared\n",
                    lesson.name.c_str(), i + 1, references[i].width, references[i].height,
                    view.width, view.height);
            continue;
        }
        views[i].reference = std::move(references[i]);
    }
    // Stamped before the first build, so that an edit made during it is not missed.
    watcher = std::make_unique<ShaderWatcher>(std::vector<ShaderFiles*>{learner.get()});
    // A failed first build does not stop construction; it only fills buildMessage.
    reload();
}

LessonMode::~LessonMode() {
    // upload creates the texture and the framebuffer together, so each is deleted only if it was
    // made.
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (texture != 0) glDeleteTextures(1, &texture);
}

void LessonMode::stepView(int step) {
    const int count = viewCount();
    if (count == 0) return;
    // The double modulo keeps negative steps in range: with 5 views, index 0 and step -1 give (-1
    // % 5 + 5) % 5 = 4.
    viewIndex = ((viewIndex + step) % count + count) % count;
    changed();
}

void LessonMode::cycleShown() {
    shownNow = nextShown(shownNow);
    changed();
}

int LessonMode::dividerColumn() const {
    if (views.empty()) return 0;
    const int width = lesson.views[static_cast<size_t>(viewIndex)].width;
    // divider is a fraction of the width: 0.5 on a 256-pixel view gives column 128, clamped to
    // 0..width.
    return std::clamp(static_cast<int>(std::lround(divider * static_cast<float>(width))), 0, width);
}

void LessonMode::moveDivider(int windowX, int windowWidth, int windowHeight) {
    if (views.empty()) return;
    const LessonView& view = lesson.views[static_cast<size_t>(viewIndex)];
    const FitRect fit = fitPicture(view.width, view.height, windowWidth, windowHeight);
    // The window x goes through the fitted rectangle to a picture column; storing it as a fraction
    // carries the split over to views of other widths.
    const int column = pictureColumn(fit, view.width, windowX);
    divider = static_cast<float>(column) / static_cast<float>(view.width);
    // Only the slide display depends on the divider, so the other displays are not recomposed.
    if (shownNow == LessonShown::kSlide) pictureStale = true;
}

void LessonMode::checkAll(Gallery& gallery) {
    int passed = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        ViewState& state = views[i];
        const LessonView& view = lesson.views[i];
        Result result;
        result.checked = true;
        // The checks run in this order: no built shaders, then no reference, and only then a
        // render.
        if (!learner->usable()) {
            result.problem = "your shaders have not built";
        } else if (state.reference.rgb.empty()) {
            result.problem = "no reference picture";
        } else {
            ViewCheck check = checkView(gallery, learner->program(), lesson, static_cast<int>(i),
                                        state.reference);
            result.score = check.score;
            // A view passes only when the check both scored and reported no problem.
            result.passed = check.passed && check.problem.empty();
            result.problem = check.problem;
            // A rendered picture is kept even when the comparison could not be made, so the screen
            // can show it; the comparison counts only when there was no problem.
            if (!check.theirs.rgb.empty()) {
                state.theirs = std::move(check.theirs);
                state.rendered = true;
                state.comparison = std::move(check.comparison);
                state.haveComparison = check.problem.empty();
            }
        }
        if (result.passed) ++passed;
        state.result = result;
        // Each view prints a line such as "view 2 of 6 (NAME): 0.9912 pass", with the scene's name
        // in the brackets.
        printf("view %zu of %zu (%s): %s\n", i + 1, views.size(), sceneName(view.scene),
               resultText(result).c_str());
    }
    printf("%d of %zu views pass\n", passed, views.size());
    fflush(stdout);
    changed();
}

bool LessonMode::reload() {
    // A good build forgets every picture and result, since they were drawn with the old shaders; a
    // failed build keeps them, along with the last good program.
    const bool built = learner->load();
    if (built) {
        buildMessage = "built " + lesson.vertexFile + " and " + lesson.fragmentFile;
        printf("reloaded %s and %s\n", vertexPath.c_str(), fragmentPath.c_str());
        fflush(stdout);
        forgetPictures();
    } else {
        // Already on stderr, log and all: the screen has each file's first error.
        buildMessage.clear();
        for (const ShaderDiagnostic& diagnostic : learner->diagnostics()) {
            buildMessage += diagnostic.file;
            if (diagnostic.line > 0) buildMessage += ":" + std::to_string(diagnostic.line);
            buildMessage += ": " + diagnostic.message + "\n";
        }
        // usable() can stay true after a failed build when an earlier build worked, and then the
        // old shaders keep drawing.
        buildMessage += learner->usable() ? "keeping your last good shaders"
                                          : "nothing is drawn until they build";
    }
    changed();
    return built;
}

bool LessonMode::pollFiles() {
    // Any change to either watched file rebuilds both.
    if (watcher->poll().empty()) return false;
    reload();
    return true;
}

void LessonMode::tick(int nowMs) {
    // The phase flips every kFlickerPeriodMs: with a period of 500, nowMs 1200 falls in period 2,
    // which is even, so the learner's picture shows.
    const bool onReference = (nowMs / kFlickerPeriodMs) % 2 == 1;
    // Only a change of phase marks the picture stale, so frames in between are not recomposed.
    if (onReference == flickerOnReference) return;
    flickerOnReference = onReference;
    if (shownNow == LessonShown::kFlicker) pictureStale = true;
}

void LessonMode::forgetPictures() {
    for (ViewState& state : views) {
        // Results are cleared along with the pictures, so scores from the old shaders are not
        // shown against the new ones.
        state.theirs = Image();
        state.rendered = false;
        state.haveComparison = false;
        state.comparison = Comparison();
        state.result = Result();
    }
    pictureStale = true;
}

void LessonMode::renderCurrent(Gallery& gallery) {
    ViewState& state = current();
    // rendered is set before the usable test, so draw does not try again every frame while there
    // is nothing to draw with.
    state.rendered = true;
    if (!learner->usable()) return;  // nothing to draw with: shown as missing
    const LessonView& view = lesson.views[static_cast<size_t>(viewIndex)];
    Scene& scene = *gallery.scenes[static_cast<size_t>(view.scene)];
    // From the start, whatever time the scene was at: the same picture every time.
    scene.rewind();
    seekScene(scene, 0, view.timeMs);
    state.theirs = renderView(scene, learner->program(), viewEye(view, scene.center), scene.center,
                              view.width, view.height, false);
    // An empty image means no offscreen framebuffer of that size; the message goes into the status
    // lines, which are marked for rebuilding.
    if (state.theirs.rgb.empty()) {
        buildMessage = "no " + std::to_string(view.width) + "x" + std::to_string(view.height) +
                       " offscreen framebuffer on this GL";
        linesStale = true;
    }
    pictureStale = true;
}

void LessonMode::compose() {
    ViewState& state = current();
    // The heat map's comparison is worked out only when that display is shown and both pictures
    // exist; a comparison left by checkAll is reused.
    if (shownNow == LessonShown::kHeatMap && !state.haveComparison && !state.theirs.rgb.empty() &&
        !state.reference.rgb.empty()) {
        state.comparison = compareImages(state.reference, state.theirs);
        state.haveComparison = true;
    }
    composed = composeLessonPicture(shownNow, state.theirs, state.reference, state.comparison,
                                    dividerColumn(), flickerOnReference);
    pictureStale = false;
    textureStale = true;
}

void LessonMode::draw(Gallery& gallery, int windowWidth, int windowHeight) {
    // With no views, only the letterbox clear is drawn.
    if (!views.empty()) {
        if (!current().rendered) renderCurrent(gallery);
        if (pictureStale) compose();
        if (textureStale) upload();
    }
    blit(windowWidth, windowHeight);
}

void LessonMode::upload() {
    textureStale = false;
    if (composed.rgb.empty()) return;
    if (texture == 0) {
        glGenTextures(1, &texture);
        glGenFramebuffers(1, &framebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of 3-byte pixels, packed
    // The texture is reallocated, and attached to the read framebuffer, only when the size
    // changes; a picture of the same size is written in place.
    if (composed.width != textureWidth || composed.height != textureHeight) {
        // Image rows run from the top, so the texture is upside down; the blit turns it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, composed.width, composed.height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, composed.rgb.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        textureWidth = composed.width;
        textureHeight = composed.height;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                               0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, composed.width, composed.height, GL_RGB,
                        GL_UNSIGNED_BYTE, composed.rgb.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // GL's default, which the rest assumes
    glBindTexture(GL_TEXTURE_2D, 0);
}

void LessonMode::blit(int windowWidth, int windowHeight) {
    // The window is cleared to the letterbox grey, and the clear colour is then put back to white
    // for the frame's own drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(kLetterbox, kLetterbox, kLetterbox, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);  // the frame's own clear colour again
    if (composed.rgb.empty() || textureWidth == 0) return;

    const FitRect fit = fitPicture(textureWidth, textureHeight, windowWidth, windowHeight);
    // fit.y counts from the top: in a 600-row window, a rectangle at y 50 that is 500 rows high
    // has its bottom at row 50.
    const int bottom = windowHeight - fit.y - fit.height;  // GL counts rows from the bottom
    // The destination rows are swapped, bottom + height first, so the blit flips the top-first
    // texture upright.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The texture's first row is the picture's top: drawn at the rectangle's top edge.
    glBlitFramebuffer(0, 0, textureWidth, textureHeight, fit.x, bottom + fit.height,
                      fit.x + fit.width, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const std::vector<std::string>& LessonMode::statusLines() const {
    // The lines are cached in members that a const method can change, and rebuilt only after
    // linesStale has been set.
    if (!linesStale) return lines;
    linesStale = false;
    lines.clear();
    lines.push_back("lesson: " + lesson.title);
    if (views.empty()) return lines;

    const LessonView& view = lesson.views[static_cast<size_t>(viewIndex)];
    char time[32];
    // Milliseconds are written as seconds with three places: 1500 gives "1.500 s" and 40 gives
    // "0.040 s".
    snprintf(time, sizeof time, "%d.%03d s", view.timeMs / 1000, view.timeMs % 1000);
    lines.push_back("view " + std::to_string(viewIndex + 1) + " of " +
                    std::to_string(views.size()) + ": " + sceneName(view.scene) + " at " + time);
    lines.push_back(std::string("showing ") + shownName(shownNow));
    const ViewState& state = views[static_cast<size_t>(viewIndex)];
    if (state.result.checked) {
        lines.push_back("result: " + resultText(state.result));
    } else if (state.reference.rgb.empty()) {
        lines.push_back("result: no reference picture");
    } else {
        lines.push_back("result: not checked yet (c checks)");
    }
    // The summary of all views appears once the current view has been checked; checkAll checks
    // every view at once.
    if (state.result.checked) {
        int passed = 0;
        for (const ViewState& each : views) passed += each.result.passed ? 1 : 0;
        lines.push_back("checked: " + std::to_string(passed) + " of " +
                        std::to_string(views.size()) + " views pass");
        for (size_t i = 0; i < views.size(); ++i) {
            lines.push_back((static_cast<int>(i) == viewIndex ? "> view " : "  view ") +
                            std::to_string(i + 1) + ": " + resultText(views[i].result));
        }
    }
    if (!learner->usable()) lines.push_back("your shaders have not built: nothing is drawn");
    for (size_t start = 0; start < buildMessage.size();) {
        // The last piece has no '\n', so find returns npos and min caps the end at the message's
        // size; empty pieces are skipped.
        const size_t end = std::min(buildMessage.find('\n', start), buildMessage.size());
        if (end > start) lines.push_back(buildMessage.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace velaro
