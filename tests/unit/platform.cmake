# The platform's pieces that need no window: the input translations of both platforms,
# the page's compiled here for the desktop as plain C++, and the offscreen context, which
# makes its own GL context and so lives in a binary without the window the GL test binaries
# open.
velaro_plain_test(test_input_edges
    ${CMAKE_CURRENT_LIST_DIR}/platform/InputEdgesTest.cpp
    ${PROJECT_SOURCE_DIR}/platform/web/WebKeys.cpp
    ${PROJECT_SOURCE_DIR}/platform/desktop/GlutInput.cpp)
target_link_libraries(test_input_edges PRIVATE GLUT::GLUT)

velaro_plain_test(test_offscreen_context ${CMAKE_CURRENT_LIST_DIR}/platform/OffscreenContextTest.cpp)
target_link_libraries(test_offscreen_context PRIVATE velaro_offscreen_context)

velaro_plain_test(test_touch_gesture
    ${CMAKE_CURRENT_LIST_DIR}/platform/TouchGestureTest.cpp
    ${PROJECT_SOURCE_DIR}/platform/web/TouchGesture.cpp)

# The page's panel description as JSON, read back with the desktop's JSON parser.
velaro_plain_test(test_page_json
    ${CMAKE_CURRENT_LIST_DIR}/platform/PageJsonTest.cpp
    ${PROJECT_SOURCE_DIR}/platform/web/PageJson.cpp
    ${PROJECT_SOURCE_DIR}/gallery/Actions.cpp
    ${PROJECT_SOURCE_DIR}/platform/desktop/JsonValue.cpp)
