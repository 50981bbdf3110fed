# The second program: its command line, and its offscreen pictures through a real context.
velaro_gl_test(test_gallery
    ${CMAKE_CURRENT_LIST_DIR}/gallery/OptionsTest.cpp)
target_link_libraries(test_gallery PRIVATE velaro_gallery_lib)
