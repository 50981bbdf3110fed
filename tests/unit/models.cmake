velaro_gl_test(test_models
    ${CMAKE_CURRENT_LIST_DIR}/models/ModelUpdateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models/ModelDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models/KeyFramePathTest.cpp)
target_link_libraries(test_models PRIVATE velaro_models velaro_keyframe)
