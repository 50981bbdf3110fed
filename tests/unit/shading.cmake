velaro_gl_test(test_shading
    ${CMAKE_CURRENT_LIST_DIR}/shading/ShaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shading/UniformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shading/LightTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shading/ShaderLogTest.cpp)
target_link_libraries(test_shading PRIVATE velaro_shading)
