# Start-up, frames, input, shutdown and the viewer's whole life.
velaro_gl_test(test_app
    ${CMAKE_CURRENT_LIST_DIR}/app/FrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/StartupShapesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/ShutdownTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/LifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/StateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/ViewerFixture.cpp)
target_link_libraries(test_app PRIVATE velaro_app)
