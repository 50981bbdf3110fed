velaro_plain_test(test_camera ${CMAKE_CURRENT_LIST_DIR}/camera/CameraTest.cpp)
target_link_libraries(test_camera PRIVATE velaro_camera)
