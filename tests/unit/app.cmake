# Start-up, frames, input, shutdown and the viewer's whole life. Under the sanitizers the
# leak check at exit is off, because the GL driver leaks then; the lifecycle test runs the
# check itself after shutdown, while the context lives.
velaro_gl_test(test_app
    ${CMAKE_CURRENT_LIST_DIR}/app/FrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/StartupShapesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/ShutdownTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/LifecycleTest.cpp
    ASAN_OPTIONS detect_leaks=1:leak_check_at_exit=0)
