velaro_plain_test(test_camera ${CMAKE_CURRENT_LIST_DIR}/camera/CameraTest.cpp)
