velaro_gl_test(test_geometry
    ${CMAKE_CURRENT_LIST_DIR}/geometry/BufferObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/ShapesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/ShapeVerticesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/MotionTest.cpp)
# initialize fills the viewer's global state for good: a binary of its own.
velaro_gl_test(test_startup_shapes ${CMAKE_CURRENT_LIST_DIR}/geometry/StartupShapesTest.cpp)
