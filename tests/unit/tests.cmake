# One file per area, so that each area's tests are listed where they are written.
include(${CMAKE_CURRENT_LIST_DIR}/shading.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/camera.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/geometry.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/models.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/app.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/family.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gallery.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/reliability.cmake)
