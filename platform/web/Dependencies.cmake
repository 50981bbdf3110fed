# GL, GLEW and GLM for the browser build, as the targets the desktop's find_package calls
# give, so that every library links the same names on both platforms. There is no GLUT
# here: the window and the input come from the page.

# WebGL2 comes from Emscripten's own GL library, chosen by the link flags in CMakeLists.txt.
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(GLEW::GLEW INTERFACE IMPORTED)

# GLM is headers only: Debian's, seen through a folder that holds nothing else, so that the
# host's C library headers never meet Emscripten's.
find_path(VELARO_GLM_DIR glm/glm.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(glm_view ${PROJECT_BINARY_DIR}/glm-include)
file(MAKE_DIRECTORY ${glm_view})
file(CREATE_LINK ${VELARO_GLM_DIR}/glm ${glm_view}/glm SYMBOLIC)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${glm_view})

# Every source of this build sees the GL calls that WebGL2 lacks as the web platform's
# own versions (WebGlCalls.h); the desktop build never does.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/WebGlCalls.h")

# Emscripten's JS optimizer loads acorn from Debian's node modules, which a node that is not
# Debian's does not look in; without it the link writes a script that cannot start.
find_path(VELARO_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env NODE_PATH=${VELARO_NODE_MODULES}")
