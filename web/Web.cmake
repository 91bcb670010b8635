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

set(SLIDEGATE_WARNINGS -Wall -Wextra -Wpedantic)
set(WEB_FONT_SOURCE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set(WEB_PAGE_FONT "/font/slidegate-font.ttf")  # where the packed font lies in the page's files

# The game's font, cut to the glyphs of its texts as in the desktop build.
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h resources/*.json)
list(FILTER FONT_TEXT_SOURCES EXCLUDE REGEX "/resources/Config/")
set(FONT_TEXT ${CMAKE_BINARY_DIR}/font/characters.txt)
set(WEB_FONT ${CMAKE_BINARY_DIR}/font/slidegate-font.ttf)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font)
add_custom_command(OUTPUT ${FONT_TEXT}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/font_text.py ${FONT_TEXT} ${FONT_TEXT_SOURCES}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/font_text.py ${FONT_TEXT_SOURCES} VERBATIM)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${PYFTSUBSET} ${WEB_FONT_SOURCE} --font-number=0 --text-file=${FONT_TEXT}
          --layout-features=* --drop-tables+=FFTM --output-file=${WEB_FONT}
  DEPENDS ${FONT_TEXT} VERBATIM)

# The same libraries as the desktop's, without the desktop-only parts (the headless host's
# screenshots need SDL_image; a page has no editor, tools or tests).
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/sdl/")
add_library(sg_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(sg_platform PUBLIC src)
target_include_directories(sg_platform PRIVATE ${WEB_SQLITE_INCLUDE})
target_compile_options(sg_platform PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(sg_platform PUBLIC box2d::box2d nlohmann_json::nlohmann_json ${WEB_SQLITE}
                      spdlog::spdlog fmt::fmt)

file(GLOB_RECURSE SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
list(FILTER SDL_SOURCES EXCLUDE REGEX "/Screenshot.cpp$")
add_library(sg_sdl STATIC ${SDL_SOURCES})
target_compile_options(sg_sdl PRIVATE ${SLIDEGATE_WARNINGS})
target_compile_definitions(sg_sdl PRIVATE SLIDEGATE_FONT="${WEB_PAGE_FONT}")
target_include_directories(sg_sdl PRIVATE ${WEB_CAIRO_INCLUDE})
target_link_libraries(sg_sdl PUBLIC sg_platform SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static ${WEB_CAIRO} ${WEB_PIXMAN})

set(GAME_DIRS art data board shapes run progress screens guides services ui prototype authoring)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
# As in the desktop build: the scene's assembly belongs to the game library.
add_library(sg_game STATIC ${GAME_SOURCES} src/app/GameVersion.cpp src/app/BootGame.cpp)
# The hint's level solver (the level generator stays out of the game).
file(GLOB LEVELMODEL_SOURCES CONFIGURE_DEPENDS tools/levelmodel/*.cpp)
target_sources(sg_game PRIVATE ${LEVELMODEL_SOURCES})
target_include_directories(sg_game PUBLIC tools/levelmodel)
target_compile_options(sg_game PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(sg_game PUBLIC sg_platform)

set(SLIDEGATE_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder of the page the build makes")
set(WEB_OUT ${SLIDEGATE_WEB_OUT})
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(slidegate ${WEB_APP_SOURCES} src/app/GameScene.cpp src/app/LevelStarter.cpp src/app/Options.cpp)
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
  "SHELL:--preload-file ${WEB_FONT}@${WEB_PAGE_FONT}")
set_property(TARGET slidegate APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/store.js ${WEB_FONT})
add_custom_target(slidegate_font DEPENDS ${WEB_FONT})
add_dependencies(slidegate slidegate_font)

# The page: index.html beside the game, and every file also gzip-compressed.
add_custom_command(TARGET slidegate POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${WEB_OUT}/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-serve.py --compress ${WEB_OUT}
  VERBATIM)
