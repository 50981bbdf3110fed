velaro_gl_test(test_geometry
    ${CMAKE_CURRENT_LIST_DIR}/geometry/BufferObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/ShapesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/ShapeVerticesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/MotionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/SaTest.cpp)
target_link_libraries(test_geometry PRIVATE velaro_geometry velaro_keyframe)
