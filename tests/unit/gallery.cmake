# The second program: its command line, its scenes, its pictures, its watch over the shader
# files and its window's controls.
velaro_gl_test(test_gallery
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ActionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/OptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/LessonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ViewRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/PictureTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ReadBackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ShaderFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/FpsCounterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ScenePictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/SceneFramingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/SceneMotionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/SceneTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/ScenesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/SessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/SessionPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/LessonModeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/CheckReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/CheckRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/JsonValueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/PartTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/PartProbeTest.cpp)
target_link_libraries(test_gallery PRIVATE velaro_gallery_lib velaro_gallery_desktop)
# The window's panel alone: no session, only ImGui drawing a description and the GL state.
velaro_gl_test(test_gallery_panel ${CMAKE_CURRENT_LIST_DIR}/gallery/PanelWindowTest.cpp)
target_link_libraries(test_gallery_panel PRIVATE velaro_panel_window)
# The lesson metric is plain arithmetic: a binary of its own, without a GL context.
velaro_plain_test(test_ssim ${CMAKE_CURRENT_LIST_DIR}/gallery/SsimTest.cpp)
target_link_libraries(test_ssim PRIVATE velaro_gallery_lib)
