# The web build: the game compiled to WebAssembly by Emscripten for a browser page, on the
# libraries scripts/web-deps.sh builds from Debian sources (CMAKE_PREFIX_PATH names their folder).
# It makes build/web/: index.html, slidegate.js, slidegate.wasm and slidegate.data (the level
# files and the font), each also gzip-compressed for the page's server.

find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_library(WEB_SQLITE sqlite3 REQUIRED)
find_path(WEB_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_library(WEB_CAIRO cairo REQUIRED)
find_library(WEB_PIXMAN pixman-1 REQUIRED)
find_path(WEB_CAIRO_INCLUDE cairo.h PATH_SUFFIXES cairo REQUIRED)

# Exceptions are the browser's own (wasm exception handling): the game catches the JSON
# library's errors, and the libraries above are built the same way.
add_compile_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/web/include)
add_link_options(-fwasm-exceptions)

set(WEB_PAGE_FONT "/font/slidegate-font.ttf")  # where the packed font lies in the page's files
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

# The desktop's libraries (a page has no editor, tools or tests), on the page's own builds of
# SQLite, SDL and Cairo.
include(${CMAKE_CURRENT_SOURCE_DIR}/cmake/Sources.cmake)
target_include_directories(sg_platform PRIVATE ${WEB_SQLITE_INCLUDE})
target_link_libraries(sg_platform PUBLIC ${WEB_SQLITE})
target_compile_definitions(sg_sdl PRIVATE SLIDEGATE_FONT="${WEB_PAGE_FONT}")
target_include_directories(sg_sdl PRIVATE ${WEB_CAIRO_INCLUDE})
target_link_libraries(sg_sdl PUBLIC SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static ${WEB_CAIRO} ${WEB_PIXMAN})

set(SLIDEGATE_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder of the page the build makes")
set(WEB_OUT ${SLIDEGATE_WEB_OUT})
add_executable(slidegate ${APP_SOURCES})
target_compile_options(slidegate PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(slidegate PRIVATE sg_game sg_sdl)
set_target_properties(slidegate PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT})
# Only the level files and the settings are packed: the page has no other use for resources/.
# The code is compiled at -O3; the link's whole-program pass at -O2 costs a third less time and
# the page no measurable speed.
target_link_options(slidegate PRIVATE -O2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sMAX_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=[UTF8ToString] -sEXPORTED_FUNCTIONS=[_main,_free,_malloc]
  # Functions of Emscripten's own JavaScript that SDL's audio calls by name (a file: a "$" would
  # not pass the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/store.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/resources/Config@/resources/Config"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/resources/services.json@/resources/services.json"
  "SHELL:--preload-file ${SLIDEGATE_FONT}@${WEB_PAGE_FONT}")
set_property(TARGET slidegate APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/store.js ${SLIDEGATE_FONT})
add_dependencies(slidegate slidegate_font)

# The page: index.html beside the game, and every file also gzip-compressed.
add_custom_command(TARGET slidegate POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${WEB_OUT}/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-serve.py --compress ${WEB_OUT}
  VERBATIM)
