# Writes the service worker's list of the site's files and their version into
# SITE/sw-files.js: every file the site serves, and a hash of their names and contents, so
# that any change to the site is a new version. Run at build time, after the site is
# complete: cmake -DSITE=<site folder> -P this.
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED SITE)
    message(FATAL_ERROR "SiteFiles.cmake needs -DSITE=DIR")
endif()

# Not the worker's own two files: the browser fetches those itself, unasked, to see
# whether the site changed.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(FILTER files EXCLUDE REGEX "^sw(-files)?\\.js$")
list(SORT files)

set(listing "")
set(names "")
foreach(file IN LISTS files)
    if(file MATCHES "['\\]")
        message(FATAL_ERROR "SiteFiles.cmake: ${file}: a quote or backslash in a site file's name")
    endif()
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND listing "${file} ${hash}\n")
    string(APPEND names "    '${file}',\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)

set(text "// Made by the build (platform/web/SiteFiles.cmake): the site's files for sw.js to keep,
// and their version, which changes with any of them.
self.velaroSite = {
  version: '${version}',
  files: [
    './',
${names}  ],
};
")
# Written only when it changed: an unchanged file keeps its time, and the browser sees the
# same bytes.
set(out "${SITE}/sw-files.js")
set(old "")
if(EXISTS "${out}")
    file(READ "${out}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${out}" "${text}")
endif()
