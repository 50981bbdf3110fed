# One binary per subsystem, each in a file of its own beside the folder of its tests.
include(${CMAKE_CURRENT_LIST_DIR}/shading.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/camera.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/geometry.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/models.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/app.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gallery.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/webgl.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/platform.cmake)
