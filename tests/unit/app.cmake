velaro_gl_test(test_app ${CMAKE_CURRENT_LIST_DIR}/app/FrameTest.cpp)
