/*
 * Keeps a lesson open for the page. open reads the lesson and makes the learner's ShaderFiles;
 * build compiles it and keeps its diagnostics. setReference stores a view's reference picture as
 * RGB, check renders and compares a view, and picture and comparison hand the results back. views
 * has one entry per lesson view, and every method checks a view index against viewCount before
 * using it.
 */
#include "platform/web/WebLesson.h"

#include <cstddef>
#include <cstdio>

#include "platform/web/PageJson.h"

namespace velaro::web {

bool WebLesson::open(const std::string& folder, std::string& error) {
    Lesson read;
    // The lesson is read into a local, so a failed load leaves the lesson already open untouched.
    if (!loadLesson(folder, read, error)) return false;
    lesson = std::move(read);
    // The paths are copied into members before the ShaderFiles is made from their characters,
    // which must outlive it.
    vertexPath = lesson.vertexFile;
    fragmentPath = lesson.fragmentFile;
    learner = std::make_unique<ShaderFiles>(vertexPath.c_str(), fragmentPath.c_str());
    lastDiagnostics.clear();
    // Reopening clears every view's reference and last check, so the references must be set again.
    views.assign(lesson.views.size(), ViewState{});
    return true;
}

std::string WebLesson::describe() const {
    std::string viewList = "[";
    for (const LessonView& view : lesson.views) {
        // A comma goes before every entry but the first: two views give
        // [{"width":4,"height":3},{"width":8,"height":6}].
        if (viewList.size() > 1) viewList += ',';
        viewList += "{\"width\":" + std::to_string(view.width) +
                    ",\"height\":" + std::to_string(view.height) + '}';
    }
    viewList += ']';
    return "{\"name\":" + jsonString(lesson.name) + ",\"title\":" + jsonString(lesson.title) +
           ",\"text\":" + jsonString(lesson.text) +
           ",\"vertexFile\":" + jsonString(lesson.vertexFile) +
           ",\"fragmentFile\":" + jsonString(lesson.fragmentFile) + ",\"views\":" + viewList + '}';
}

bool WebLesson::build() {
    if (!learner) return false;
    // Success is an empty result from ShaderFiles::build; the diagnostics are copied either way.
    const bool built = learner->build().empty();
    lastDiagnostics = learner->diagnostics();
    return built;
}

bool WebLesson::setReference(int view, const unsigned char* rgba, int width, int height,
                             std::string& error) {
    if (view < 0 || view >= viewCount()) {
        // Messages count views from 1, as the reference files do; the index counts from 0.
        error = "there is no view " + std::to_string(view + 1);
        return false;
    }
    const LessonView& pose = lesson.views[static_cast<std::size_t>(view)];
    if (width != pose.width || height != pose.height) {
        error = "reference/view-" + std::to_string(view + 1) + ".png is " + std::to_string(width) +
                "x" + std::to_string(height) + ", the view is " + std::to_string(pose.width) + "x" +
                std::to_string(pose.height);
        return false;
    }
    Image& reference = views[static_cast<std::size_t>(view)].reference;
    reference.width = width;
    reference.height = height;
    // Multiplied in size_t, so that large sizes cannot overflow int.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    reference.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {  // the alpha goes: the pictures are opaque
        // Pixel i starts at byte 4i of the RGBA data and at byte 3i of the RGB.
        reference.rgb[i * 3 + 0] = rgba[i * 4 + 0];
        reference.rgb[i * 3 + 1] = rgba[i * 4 + 1];
        reference.rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return true;
}

std::string WebLesson::check(Gallery& gallery, int view) {
    const auto result = [view](double score, bool passed, const std::string& problem) {
        char number[32];
        std::snprintf(number, sizeof number, "%.6f", score);
        return "{\"view\":" + std::to_string(view) + ",\"score\":" + number +
               ",\"passed\":" + (passed ? "true" : "false") +
               ",\"problem\":" + jsonString(problem) + '}';
    };
    if (view < 0 || view >= viewCount()) return result(0.0, false, "there is no such view");
    ViewState& state = views[static_cast<std::size_t>(view)];
    if (!usable()) {
        // The stale check is cleared, so picture(kTheirs) and comparison give null until a check
        // succeeds.
        state.last = ViewCheck{};
        return result(0.0, false, "the shaders have not built yet");
    }
    state.last = checkView(gallery, learner->program(), lesson, view, state.reference);
    return result(state.last.score, state.last.passed, state.last.problem);
}

const Image* WebLesson::picture(int view, LessonPicture which) const {
    if (view < 0 || view >= viewCount()) return nullptr;
    const ViewState& state = views[static_cast<std::size_t>(view)];
    const Image& image = which == LessonPicture::kTheirs ? state.last.theirs : state.reference;
    return image.rgb.empty() ? nullptr : &image;
}

const Comparison* WebLesson::comparison(int view) const {
    if (view < 0 || view >= viewCount()) return nullptr;
    const ViewState& state = views[static_cast<std::size_t>(view)];
    // Null while the comparison's error is empty, as it is after a ViewCheck{} reset.
    return state.last.comparison.error.empty() ? nullptr : &state.last.comparison;
}

void WebLesson::forgetGl() {
    if (!learner) return;
    // The old pair's names died with the context: a new one owns nothing yet.
    learner = std::make_unique<ShaderFiles>(vertexPath.c_str(), fragmentPath.c_str());
    // The checks' pictures are dropped too, so picture(kTheirs) gives null until the next check.
    for (ViewState& state : views) state.last = ViewCheck{};
}

}  // namespace velaro::web
