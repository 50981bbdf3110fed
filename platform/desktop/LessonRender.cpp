/*
 * Runs --render for a lesson: loads the lesson, builds the learner's shader pair and draws each
 * view offscreen into a numbered PNG. The steps keep this order so that a pair that does not build
 * returns before the render folder is made. Each view rewinds its scene and seeks it to the view's
 * time before renderView draws it.
 */
#include "platform/desktop/LessonRender.h"

#include <cstdio>
#include <string>

#include "gallery/Lesson.h"
#include "gallery/SceneTime.h"
#include "gallery/ShaderFiles.h"
#include "gallery/ViewRender.h"
#include "platform/desktop/PictureFiles.h"
#include "platform/desktop/Renderer.h"

namespace velaro {

namespace {

// What kept the learner's pair from building, one diagnostic after another.
void printDiagnostics(const ShaderFiles& shaders) {
    // A line of 0 or less marks a diagnostic about the whole file, so no ":line" part is printed.
    for (const ShaderDiagnostic& diagnostic : shaders.diagnostics()) {
        if (diagnostic.line > 0) {
            fprintf(stderr, "velaro-gallery: %s:%d: %s\n", diagnostic.file.c_str(), diagnostic.line,
                    diagnostic.message.c_str());
        } else {
            fprintf(stderr, "velaro-gallery: %s: %s\n", diagnostic.file.c_str(),
                    diagnostic.message.c_str());
        }
    }
}

}  // namespace

int renderLesson(const Options& options, Gallery& gallery) {
    std::string error;
    Lesson lesson;
    if (!findAndLoadLesson(options.lessonsDir, options.lesson, lesson, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return 2;
    }

    // The learner's pair, and everything else drawing needs, before the folder is touched.
    const std::string shadersDir = options.shadersDir.empty() ? "." : options.shadersDir;
    const std::string vertexPath = shadersDir + "/" + lesson.vertexFile;
    const std::string fragmentPath = shadersDir + "/" + lesson.fragmentFile;
    ShaderFiles shaders(vertexPath.c_str(), fragmentPath.c_str());
    // An empty string means the pair built; otherwise it holds a one-line reason, printed after
    // the detailed diagnostics.
    const std::string failure = shaders.build();
    if (!failure.empty()) {
        printDiagnostics(shaders);
        fprintf(stderr, "velaro-gallery: cannot render %s: %s\n", lesson.name.c_str(),
                failure.c_str());
        return 1;
    }
    if (!makeDirectories(options.renderDir, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return 1;
    }
    for (size_t i = 0; i < lesson.views.size(); ++i) {
        const LessonView& view = lesson.views[i];
        Scene& scene = *gallery.scenes[static_cast<size_t>(view.scene)];
        scene.rewind();  // whatever an earlier view of the same scene left
        // Seeks from time 0 to view.timeMs, so after the rewind each picture depends on its own
        // view's time alone, not on the views drawn before it.
        seekScene(scene, 0, view.timeMs);
        // The eye comes from the view's pose around the scene's centre, which is also the point it
        // looks at.
        const Image picture = renderView(scene, shaders.program(), viewEye(view, scene.center),
                                         scene.center, view.width, view.height, false);
        // An empty rgb means renderView had no framebuffer of that size; the run stops here,
        // keeping the files of earlier views.
        if (picture.rgb.empty()) {
            fprintf(stderr, "velaro-gallery: no %dx%d offscreen framebuffer on this GL\n",
                    view.width, view.height);
            return 1;
        }
        // Views are numbered from 1, so the first view goes to view-1.png.
        const std::string path = options.renderDir + "/view-" + std::to_string(i + 1) + ".png";
        // Returns 1 without a message of its own when savePicture fails.
        if (!savePicture(path, picture)) return 1;
    }
    // Reached only when every view was saved.
    return 0;
}

}  // namespace velaro
