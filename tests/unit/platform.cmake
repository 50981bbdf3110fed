# The platform's pieces that need no window: the page's key map, compiled here for the
# desktop as plain C++, and the offscreen context, which makes its own GL context and so
# lives in a binary without the window the GL test binaries open.
velaro_plain_test(test_web_keys
    ${CMAKE_CURRENT_LIST_DIR}/platform/WebKeysTest.cpp
    ${PROJECT_SOURCE_DIR}/platform/web/WebKeys.cpp)
target_link_libraries(test_web_keys PRIVATE GLUT::GLUT)

velaro_plain_test(test_offscreen_context ${CMAKE_CURRENT_LIST_DIR}/platform/OffscreenContextTest.cpp)
target_link_libraries(test_offscreen_context PRIVATE velaro_offscreen_context)
