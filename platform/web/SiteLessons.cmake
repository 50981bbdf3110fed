# Copies what a learner may see of each lesson into the site and writes the page's index of
# them. Run at build time: cmake -DLESSONS=<lessons folder> -DSITE=<site folder> -P this.
# A lesson ships its text, its views, its starting files and its reference pictures; its
# solution/ and mistakes/ stay out of the site, since the page is public.
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED LESSONS OR NOT DEFINED SITE)
    message(FATAL_ERROR "SiteLessons.cmake needs -DLESSONS=DIR -DSITE=DIR")
endif()

# A string as a JSON string's contents.
function(json_escape text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\t" " " text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE ";" "\\u003b" text "${text}")  # a ';' would split a CMake list
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The first "# " line of lesson.md without its mark; the folder's name when there is none.
function(lesson_title markdown name out)
    set(title "${name}")
    file(READ "${markdown}" text)
    # Read whole, not as a list of lines, which a ';' in the text would split.
    if("\n${text}" MATCHES "\n# +([^\n]*[^ \n\r])")
        set(title "${CMAKE_MATCH_1}")
    endif()
    set(${out} "${title}" PARENT_SCOPE)
endfunction()

# Made anew each build, so that a lesson removed or renamed leaves nothing behind.
set(out "${SITE}/lessons")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")

file(GLOB folders LIST_DIRECTORIES true "${LESSONS}/*")
list(SORT folders)
set(entries "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}" OR NOT EXISTS "${folder}/lesson.md")
        continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    file(GLOB starting RELATIVE "${folder}" "${folder}/*.vert" "${folder}/*.frag")
    file(GLOB pictures RELATIVE "${folder}" "${folder}/reference/*.png")
    set(shipped lesson.md views.txt ${starting} ${pictures})
    list(SORT shipped)
    set(fileList "")
    foreach(file IN LISTS shipped)
        if(NOT EXISTS "${folder}/${file}")
            continue()
        endif()
        get_filename_component(sub "${file}" DIRECTORY)
        file(COPY "${folder}/${file}" DESTINATION "${out}/${name}/${sub}")
        json_escape("${file}" escaped)
        list(APPEND fileList "\"${escaped}\"")
    endforeach()
    list(JOIN fileList ", " fileJson)
    lesson_title("${folder}/lesson.md" "${name}" title)
    json_escape("${name}" nameJson)
    json_escape("${title}" titleJson)
    list(APPEND entries
        "  {\"name\": \"${nameJson}\", \"title\": \"${titleJson}\", \"files\": [${fileJson}]}")
endforeach()

list(JOIN entries ",\n" body)
file(WRITE "${out}/index.json" "{\"lessons\": [\n${body}\n]}\n")
