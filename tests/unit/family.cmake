# The parts the running viewer never exercises: the light records, the key-frame path and
# the glyph that follows it.
velaro_gl_test(test_family
    ${CMAKE_CURRENT_LIST_DIR}/shading/LightTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry/SaTest.cpp)
velaro_plain_test(test_keyframe_path ${CMAKE_CURRENT_LIST_DIR}/models/KeyFramePathTest.cpp)
