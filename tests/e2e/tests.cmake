find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Preloaded into the gallery by test_gallery_pace: the time of each swap, from outside.
add_library(velaro_swap_clock MODULE ${CMAKE_CURRENT_LIST_DIR}/SwapClock.cpp)
target_link_libraries(velaro_swap_clock PRIVATE OpenGL::GLX ${CMAKE_DL_LIBS})
velaro_warnings(velaro_swap_clock)

# One CTest test per module; the modules drive the real binary under the current display.
# They work in temporary folders they remove; what one keeps after a failure goes under
# e2e-artifacts/ in the build folder.
# The viewer makes a GL context, whose driver leaks at exit: no leak checks under ASan;
# apitrace preloads its GL wrappers ahead of the ASan runtime, which is harmless.
function(velaro_e2e_test module)
    add_test(NAME e2e_${module}
        COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
        WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(e2e_${module} PROPERTIES
        LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE
        ENVIRONMENT "VELARO_BINARY=$<TARGET_FILE:velaro>;VELARO_GALLERY_BINARY=$<TARGET_FILE:velaro-gallery>;VELARO_SHADER_DIR=${PROJECT_SOURCE_DIR}/shaders;VELARO_ARTIFACTS_DIR=${PROJECT_BINARY_DIR}/e2e-artifacts;VELARO_SWAP_CLOCK=$<TARGET_FILE:velaro_swap_clock>;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0")
endfunction()

velaro_e2e_test(test_lifecycle)
velaro_e2e_test(test_input)
velaro_e2e_test(test_picture)
velaro_e2e_test(test_gl_trace)
velaro_e2e_test(test_bad_shaders)
velaro_e2e_test(test_soak)
velaro_e2e_test(test_gallery_render)
velaro_e2e_test(test_gallery_shell)
velaro_e2e_test(test_gallery_panel)
velaro_e2e_test(test_gallery_watch)
velaro_e2e_test(test_gallery_script)
velaro_e2e_test(test_gallery_lesson)
velaro_e2e_test(test_lesson_check)
velaro_e2e_test(test_lessons)
velaro_e2e_test(test_gallery_pace)
