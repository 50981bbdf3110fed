# The picture pairs that the SSIM is checked on against an independent implementation
# (tests/ssim/ssim.test.mjs, run by scripts/test-web.sh) and timed against it (bench/).
add_executable(ssim_pairs ${CMAKE_CURRENT_LIST_DIR}/ssim_pairs.cpp)
target_link_libraries(ssim_pairs PRIVATE velaro_gallery_lib)
velaro_warnings(ssim_pairs)
set_target_properties(ssim_pairs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
