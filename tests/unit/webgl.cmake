# What stands in for missing WebGL2 features, tested here on the desktop; the GL context
# compiles the repo's shaders as GLSL ES 3.00.
velaro_gl_test(test_webgl
    ${CMAKE_CURRENT_LIST_DIR}/webgl/GlslEsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webgl/OutlineIndicesTest.cpp)
target_link_libraries(test_webgl PRIVATE velaro_webgl)
