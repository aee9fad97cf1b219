# The browser build (emscripten): the libraries come from the prefix that scripts/web-deps.sh
# builds, as the same targets the desktop build finds through pkg-config and CMake packages, so
# src/ and tests/ link them alike.
set(ZD_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps.sh)")
if(NOT EXISTS "${ZD_WEB_DEPS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "ZD_WEB_DEPS (${ZD_WEB_DEPS}) has no SDL2: run scripts/web-deps.sh")
endif()

# Worker threads (the music is made on them) need the pthread flavour of every object.
add_compile_options(-pthread)
add_link_options(-pthread)

# The prefix's SDL headers first: emscripten's own, older ones are on the default path.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZD_WEB_DEPS}/include/SDL2;${ZD_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES
    "${ZD_WEB_DEPS}/lib/libSDL2_mixer.a;${ZD_WEB_DEPS}/lib/libSDL2_ttf.a;${ZD_WEB_DEPS}/lib/libfreetype.a;${ZD_WEB_DEPS}/lib/libSDL2.a;${ZD_WEB_DEPS}/lib/libz.a")
add_library(PNG::PNG INTERFACE IMPORTED)
set_target_properties(PNG::PNG PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZD_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${ZD_WEB_DEPS}/lib/libpng16.a;${ZD_WEB_DEPS}/lib/libz.a")

# nlohmann/json is headers only: a copy of Debian's, without the rest of /usr/include.
find_path(ZD_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZD_NLOHMANN_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
file(COPY ${ZD_NLOHMANN_DIR}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")
add_library(Threads::Threads INTERFACE IMPORTED)

# GoogleTest from Debian's sources, for the logic suites run under node.
if(ZD_BUILD_TESTS AND NOT TARGET GTest::gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gmock ALIAS gmock)
  endif()
endif()


# The page: index.html with its script, wasm, preloaded data (resources and the font), worker
# script, and beside them the web app manifest, service worker and icons from web/.
function(zd_web_page target)
  set(font_dir /usr/share/fonts/truetype/comfortaa)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
    # SDL's audio and the page's hooks need these runtime functions (a file: make eats the $).
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
    -lidbfs.js
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${ZD_RESOURCE_DIR}@/Resources"
    "SHELL:--preload-file ${font_dir}/Comfortaa-Regular.ttf@${font_dir}/Comfortaa-Regular.ttf"
    "SHELL:--preload-file ${font_dir}/Comfortaa-Bold.ttf@${font_dir}/Comfortaa-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js ${PROJECT_SOURCE_DIR}/web/sw.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web/page ${CMAKE_BINARY_DIR}/page
    COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/page -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js
            -P ${PROJECT_SOURCE_DIR}/cmake/ZdWebStamp.cmake
    VERBATIM)
endfunction()
