# The browser build: the same engine and game compiled to WebAssembly with emscripten, against the
# libraries scripts/web-deps builds (PLONK_WEB_DEPS). Included from the top-level CMakeLists.txt in
# place of the desktop targets when the toolchain is emscripten (the `web` preset).
#
# Output, in PLONK_WEB_OUTPUT: index.html, index.js, index.wasm, index.data (the content and the
# fonts every language needs) and fonts/ (the CJK faces, fetched when such a language is chosen).
set(PLONK_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps --prefix)")
set(PLONK_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the page and its files")
if(NOT EXISTS "${PLONK_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in PLONK_WEB_DEPS='${PLONK_WEB_DEPS}': run scripts/web-deps")
endif()

# libc++ 13 of the packaged toolchain keeps coroutines under std::experimental: web/compat has a
# <coroutine> that names them in std, found before the library's own headers.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wall -Wextra -Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# Static libraries by path: the toolchain's frozen cache would turn -lSDL2_mixer and friends into
# downloads of its own ports.
set(PLONK_WEB_LIBS)
foreach(lib SDL2_ttf harfbuzz freetype SDL2_image SDL2_mixer SDL2 sqlite3 pcre2-8 fribidi)
  list(APPEND PLONK_WEB_LIBS "${PLONK_WEB_DEPS}/lib/lib${lib}.a")
endforeach()
set(PLONK_WEB_INCLUDES "${PLONK_WEB_DEPS}/include" "${PLONK_WEB_DEPS}/include/SDL2" "${PLONK_WEB_DEPS}/include/fribidi"
                       "${PLONK_WEB_DEPS}/host-include")

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# The browser's own platform pieces take the place of the desktop ones.
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/src/engine/HttpClient.cpp)
# Screenshots are saved through SDL_image here: the browser's libraries have no zlib of their own.
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/src/engine/PngWriter.cpp)
add_library(plonk_engine STATIC ${ENGINE_SOURCES})
target_include_directories(plonk_engine PUBLIC src)
target_include_directories(plonk_engine SYSTEM PUBLIC ${PLONK_WEB_INCLUDES})
target_compile_definitions(plonk_engine PUBLIC PCRE2_CODE_UNIT_WIDTH=8 PCRE2_STATIC)
plonk_build_paths(plonk_engine sourceContent "/content")

set(GAME_DIRS geometry playfield level enemies collectibles data progress localisation services screens debug)
set(GAME_SOURCES "")
foreach(dir IN LISTS GAME_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(REMOVE_ITEM APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(plonk_game STATIC ${GAME_SOURCES} ${APP_SOURCES})
target_link_libraries(plonk_game PUBLIC plonk_engine)
# The page is served from one folder: the binary's folder is "/", the content "/content".
plonk_build_paths(plonk_game buildDirectory "/" dataFromBinary "" dataDirectory "/content")

# The preloaded data is staged by tools/web_content.py: the content with its sounds as Ogg Vorbis,
# and the Latin, Arabic and Thai faces at their Debian paths (where the renderer looks), the Latin
# one cut down to its scripts; the CJK faces, cut down to the characters of the game's texts, go to
# fonts/ beside the page, one file per language, fetched when that language is chosen.
# Debian's own Python, which has the font tools (python3-fonttools).
set(PLONK_WEB_PYTHON /usr/bin/python3)
set(PLONK_WEB_STAGE "${CMAKE_BINARY_DIR}/stage")
file(GLOB_RECURSE PLONK_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(
  OUTPUT ${PLONK_WEB_STAGE}/stamp
  COMMAND ${PLONK_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_content.py --content ${CMAKE_SOURCE_DIR}/content
          --stage ${PLONK_WEB_STAGE} --lazy ${PLONK_WEB_OUTPUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${PLONK_WEB_STAGE}/stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_content.py ${PLONK_CONTENT_FILES}
  COMMENT "Staging the content and cutting the fonts down")
add_custom_target(plonk_web_content DEPENDS ${PLONK_WEB_STAGE}/stamp)

set(PLONK_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
add_executable(plonkwise src/app/main.cpp)
target_link_libraries(plonkwise PRIVATE plonk_game ${PLONK_WEB_LIBS})
add_dependencies(plonkwise plonk_web_content)
set_target_properties(plonkwise PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PLONK_WEB_OUTPUT}
                      LINK_DEPENDS "${PLONK_WEB_DIR}/shell.html;${PLONK_WEB_DIR}/pre.js;${PLONK_WEB_DIR}/library_plonk.js;${PLONK_WEB_STAGE}/stamp")
# The optimising link takes most of a fresh clone's browser build, from the same inputs in every
# clone: scripts/link-cache keeps what it made under the hash of those inputs.
set_target_properties(plonkwise PROPERTIES CXX_LINKER_LAUNCHER "${PLONK_WEB_PYTHON};${CMAKE_SOURCE_DIR}/scripts/link-cache")
target_link_options(plonkwise PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  # getifaddrs (the device information's local address) pulls in the socket layer, which needs these.
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs"
  -sMINIFY_HTML=0
  # SHELL: keeps each pair together (CMake folds repeated options into one otherwise).
  "SHELL:--shell-file ${PLONK_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${PLONK_WEB_DIR}/pre.js"
  "SHELL:--js-library ${PLONK_WEB_DIR}/library_plonk.js"
  "SHELL:--preload-file ${PLONK_WEB_STAGE}/content@/content"
  "SHELL:--preload-file ${PLONK_WEB_STAGE}/fonts@/usr/share/fonts")
