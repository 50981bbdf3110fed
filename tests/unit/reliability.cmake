# The viewer's whole life in one process, as one CTest test. Under the sanitizers the leak
# check at exit is off, because the GL driver leaks then; the test runs the check itself
# after shutdown, while the context lives, and valgrind checks again with only the
# driver's frames set aside.
add_executable(test_reliability_lifecycle
    ${CMAKE_CURRENT_LIST_DIR}/reliability/LifecycleTest.cpp
    $<TARGET_OBJECTS:velaro_testsupport>)
target_link_libraries(test_reliability_lifecycle PRIVATE velaro_testsupport velaro_app)
velaro_warnings(test_reliability_lifecycle)
add_test(NAME reliability_lifecycle COMMAND test_reliability_lifecycle)
set_tests_properties(reliability_lifecycle PROPERTIES
    LABELS unit TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:leak_check_at_exit=0")

# valgrind cannot run a sanitized binary: these run in the plain build only.
find_program(VALGRIND valgrind)
if(VALGRIND AND NOT VELARO_SANITIZE)
    add_test(NAME reliability_lifecycle_memcheck
        COMMAND ${VALGRIND} --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite
            --error-exitcode=1 --keep-debuginfo=yes --num-callers=40
            --suppressions=${PROJECT_SOURCE_DIR}/tests/valgrind/mesa.supp
            --gen-suppressions=all $<TARGET_FILE:test_reliability_lifecycle>)
    set_tests_properties(reliability_lifecycle_memcheck PROPERTIES
        LABELS "unit;memcheck" TIMEOUT 600)

    # The geometry, camera, model and key-frame tests, each binary whole in one process
    # (scripts/memcheck.sh runs every such binary there is).
    foreach(binary test_geometry test_camera test_models test_models_shutdown
            test_keyframe_path test_family test_gallery)
        if(TARGET ${binary})
            add_test(NAME memcheck_${binary}
                COMMAND ${VALGRIND} --tool=memcheck --leak-check=full
                    --errors-for-leak-kinds=definite --error-exitcode=1 --keep-debuginfo=yes
                    --num-callers=40
                    --suppressions=${PROJECT_SOURCE_DIR}/tests/valgrind/mesa.supp
                    $<TARGET_FILE:${binary}>
                WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
            set_tests_properties(memcheck_${binary} PROPERTIES LABELS memcheck TIMEOUT 600)
        endif()
    endforeach()
endif()
