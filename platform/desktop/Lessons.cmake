# The lessons beside the gallery, where it looks for them: a "lessons" folder next to the
# program. A lesson is data, so that adding one touches no build file: the folder is globbed,
# and CONFIGURE_DEPENDS looks again at every build. Each file is copied when it changes.
file(GLOB_RECURSE VELARO_LESSON_FILES CONFIGURE_DEPENDS
    RELATIVE ${PROJECT_SOURCE_DIR}/lessons ${PROJECT_SOURCE_DIR}/lessons/*)
set(VELARO_LESSON_COPIES)
foreach(file IN LISTS VELARO_LESSON_FILES)
    set(from ${PROJECT_SOURCE_DIR}/lessons/${file})
    set(to ${PROJECT_BINARY_DIR}/lessons/${file})
    get_filename_component(folder ${to} DIRECTORY)
    add_custom_command(OUTPUT ${to}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to}
        DEPENDS ${from}
        VERBATIM)
    list(APPEND VELARO_LESSON_COPIES ${to})
endforeach()
add_custom_target(velaro_lessons ALL
    DEPENDS ${VELARO_LESSON_COPIES}
    COMMENT "Copying the lessons next to velaro-gallery")
add_dependencies(velaro-gallery velaro_lessons)
