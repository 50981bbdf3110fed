# Dear ImGui for the window's panel: Debian's static library, and its GLUT and OpenGL 3
# backends, which the package ships as example sources for each program to compile. They
# are someone else's code: built with its warnings off, apart from ours.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(IMGUI_EXAMPLE_BACKENDS imgui_impl_glut.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
find_path(IMGUI_BACKEND_HEADERS imgui_impl_opengl3.h
    PATHS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends NO_DEFAULT_PATH REQUIRED)

add_library(velaro_imgui_backends STATIC
    ${IMGUI_EXAMPLE_BACKENDS}/imgui_impl_glut.cpp
    ${IMGUI_EXAMPLE_BACKENDS}/imgui_impl_opengl3.cpp)
target_include_directories(velaro_imgui_backends SYSTEM PUBLIC ${IMGUI_BACKEND_HEADERS})
# The OpenGL 3 backend takes its GL functions from GLEW, which both programs start already,
# rather than from the loader the package embeds: that one writes past the end of its own
# table of functions (53 slots for more names), which the sanitizer build stops at.
target_compile_definitions(velaro_imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(velaro_imgui_backends PRIVATE -w "SHELL:-include GL/glew.h")
target_link_libraries(velaro_imgui_backends PUBLIC PkgConfig::IMGUI GLUT::GLUT GLEW::GLEW
    OpenGL::GL)
