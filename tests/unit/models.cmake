velaro_gl_test(test_models
    ${CMAKE_CURRENT_LIST_DIR}/models/ModelUpdateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models/ModelDrawTest.cpp)

# The viewer's global state is built and torn down once per process: its own binary.
velaro_gl_test(test_models_shutdown ${CMAKE_CURRENT_LIST_DIR}/models/ShutdownTest.cpp)
