#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gallery/Gallery.h"
#include "gallery/Options.h"
#include "gallery/SceneTable.h"
#include "platform/desktop/CheckCommand.h"
#include "platform/desktop/ClassGrading.h"
#include "platform/desktop/FrameSequence.h"
#include "platform/desktop/LessonOpening.h"
#include "platform/desktop/LessonRender.h"
#include "platform/desktop/OffscreenContext.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/Window.h"

namespace {

// The pictures need no window and no display server: a GL context of their own.
int renderWithoutWindow(const velaro::Options& options) {
    const velaro::OffscreenContext context;
    if (!context.current()) {
        fprintf(stderr, "velaro-gallery: %s\n", context.problem().c_str());
        return 1;
    }
    // Never destroyed, as in the window: the models' destructors write to stdout, which
    // carries only the paths written. Its GL objects go with the context; its memory stays
    // reachable until the process ends.
    static velaro::Gallery* const gallery = new velaro::Gallery;
    if (!options.lesson.empty()) return velaro::renderLesson(options, *gallery);
    return options.frames ? velaro::renderFrames(options, *gallery)
                          : velaro::renderScenes(options, *gallery);
}

}  // namespace

int main(int argc, char** argv) {
    const velaro::ParseResult parsed = velaro::parseOptions(argc, argv);
    if (!parsed.ok) {
        fprintf(stderr, "velaro-gallery: %s\n%s", parsed.error.c_str(), velaro::usage().c_str());
        return 2;
    }
    const velaro::Options& options = parsed.options;
    if (options.help) {
        fputs(velaro::usage().c_str(), stdout);
        return 0;
    }
    if (options.listScenes) {
        for (int i = 0; i < velaro::kSceneCount; ++i) printf("%s\n", velaro::sceneName(i));
        return 0;
    }
    // Grading needs no window and no display: its GL work runs in processes of its own.
    if (options.check) {
        return options.submissionsDir.empty() ? velaro::runCheckCommand(options)
                                              : velaro::runClassGrading(options);
    }
    if (options.render) return renderWithoutWindow(options);

    // A lesson is read, and the learner's files started, before any window opens: one that
    // cannot open shows none.
    velaro::LessonOpening lesson;
    if (!options.lesson.empty() && !velaro::openLessonFiles(options, lesson)) return 1;

    // The windowing library sees only the program name: every option is the gallery's.
    int windowArgc = 1;
    char* windowArgv[] = {argv[0], nullptr};
    velaro::openWindow(&windowArgc, windowArgv, options.windowWidth, options.windowHeight);

    // Never torn down: every way out is exit(), as with velaro's quit keys, so the shapes'
    // and models' destructor lines never reach stdout.
    velaro::Gallery gallery;
    // The platform's: platform/desktop/ here.
    if (options.lesson.empty()) {
        velaro::runInteractive(options, gallery);
    } else {
        velaro::runLesson(options, gallery, std::move(lesson));
    }
    exit(0);
}
