# The game's libraries and the sources of each, for both builds: the desktop's (CMakeLists.txt)
# and the browser page's (web/Web.cmake). Each build finds its third-party libraries before it
# includes this file, and links its platform's own (SQLite, SDL, Cairo) after; what differs
# between the two is said here, next to the list it changes.

set(SLIDEGATE_WARNINGS -Wall -Wextra -Wpedantic)

# The game ships only the glyphs its texts use: every character of the sources and resources,
# cut from the CJK font (face 0) with fontTools' pyftsubset (Debian's fonttools). The level files
# hold numbers only; the page has no editor. SLIDEGATE_FONT is the font the game draws with.
set(SLIDEGATE_FONT_SOURCE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "CJK-capable font the game's font is cut from (face 0)")
file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/resources/*.json)
list(FILTER FONT_TEXT_SOURCES EXCLUDE REGEX "/resources/Config/")
if(NOT EMSCRIPTEN)
  file(GLOB_RECURSE EDITOR_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/editor/*.cpp
       ${PROJECT_SOURCE_DIR}/editor/*.h)
  list(APPEND FONT_TEXT_SOURCES ${EDITOR_TEXT_SOURCES})
endif()
if(PYFTSUBSET AND Python3_Interpreter_FOUND)
  set(FONT_TEXT ${CMAKE_BINARY_DIR}/font/characters.txt)
  set(SLIDEGATE_FONT ${CMAKE_BINARY_DIR}/font/slidegate-font.ttf)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font)
  # Rewritten only when the characters change, so the font is cut again only then.
  add_custom_command(OUTPUT ${FONT_TEXT}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/font_text.py ${FONT_TEXT} ${FONT_TEXT_SOURCES}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/font_text.py ${FONT_TEXT_SOURCES}
    COMMENT "Collecting the characters of the game's texts" VERBATIM)
  add_custom_command(OUTPUT ${SLIDEGATE_FONT}
    COMMAND ${PYFTSUBSET} ${SLIDEGATE_FONT_SOURCE} --font-number=0 --text-file=${FONT_TEXT}
            --layout-features=* --drop-tables+=FFTM --output-file=${SLIDEGATE_FONT}
    DEPENDS ${FONT_TEXT} ${SLIDEGATE_FONT_SOURCE}
    COMMENT "Cutting the game's font to the glyphs of its texts" VERBATIM)
  add_custom_target(slidegate_font ALL DEPENDS ${SLIDEGATE_FONT})
else()
  message(WARNING "pyftsubset (Debian package fonttools) not found: the game draws with the whole ${SLIDEGATE_FONT_SOURCE}")
  set(SLIDEGATE_FONT ${SLIDEGATE_FONT_SOURCE})
endif()

# The engine layer: everything the game classes reach the platform through.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/sdl/")
add_library(sg_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(sg_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_options(sg_platform PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(sg_platform PUBLIC box2d::box2d nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt)

# The SDL2 host is the only place that sees SDL. A page takes no screenshots (they need
# SDL_image).
file(GLOB_RECURSE SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/sdl/*.cpp)
if(EMSCRIPTEN)
  list(FILTER SDL_SOURCES EXCLUDE REGEX "/Screenshot.cpp$")
endif()
add_library(sg_sdl STATIC ${SDL_SOURCES})
target_compile_options(sg_sdl PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(sg_sdl PUBLIC sg_platform)
if(TARGET slidegate_font)
  add_dependencies(sg_sdl slidegate_font)
endif()

# The level records, catalogues and texts: the game's lowest layer, which the level tools share
# without the rest of the game.
file(GLOB_RECURSE DATA_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/data/*.cpp)
add_library(sg_data STATIC ${DATA_SOURCES})
target_compile_options(sg_data PRIVATE ${SLIDEGATE_WARNINGS})
target_link_libraries(sg_data PUBLIC sg_platform)

# The level solver and writer (sg_levelmodel), on the level records alone.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/levelmodel ${CMAKE_BINARY_DIR}/tools/levelmodel)

# The game: one library of every other subsystem folder, so tests link the same code as the
# binary, with the scene's assembly (app/BootGame), so the tests boot the game as the binary does.
set(GAME_DIRS art board shapes run progress screens guides services ui prototype authoring)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(sg_game STATIC ${GAME_SOURCES} ${PROJECT_SOURCE_DIR}/src/app/GameVersion.cpp
            ${PROJECT_SOURCE_DIR}/src/app/BootGame.cpp)
target_compile_options(sg_game PRIVATE ${SLIDEGATE_WARNINGS})
# The hint searches with the level solver, on a thread of its own; the level generator stays out
# of the game.
find_package(Threads REQUIRED)
target_link_libraries(sg_game PUBLIC sg_data sg_levelmodel Threads::Threads)

# The program's own sources: the desktop's main with its command line and scenario runner, or the
# page's, which shares the scene, the level start and the options with it.
if(EMSCRIPTEN)
  file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
  list(APPEND APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/GameScene.cpp ${PROJECT_SOURCE_DIR}/src/app/LevelStarter.cpp
       ${PROJECT_SOURCE_DIR}/src/app/Options.cpp)
else()
  file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
  list(REMOVE_ITEM APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/GameVersion.cpp ${PROJECT_SOURCE_DIR}/src/app/BootGame.cpp)
endif()
