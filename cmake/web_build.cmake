# The browser build, included by the top CMakeLists.txt under emscripten. The pictures drawn
# for each language come from a desktop build (DV_HOST_BUILD, its pictures/<language>/), as
# the picture generator is a desktop program; scripts/web.sh makes that build first.
set(DV_HOST_BUILD "" CACHE PATH "A desktop build folder holding pictures/<language>/")
if(NOT IS_DIRECTORY "${DV_HOST_BUILD}/pictures")
  message(FATAL_ERROR "DV_HOST_BUILD must name a desktop build that has drawn its pictures "
                      "(target dv_language_pictures); scripts/web.sh makes one")
endif()

# Exceptions carry the game's errors; the page's wait hands control back to the browser.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(DV_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${DV_BIN_DIR})
include(cmake/include_roots.cmake)

add_subdirectory(lang)
add_subdirectory(format)
add_subdirectory(startup)
add_subdirectory(game/play)
add_subdirectory(game/disk)
add_subdirectory(po)
add_subdirectory(game/resources)
add_subdirectory(game/platform)
add_subdirectory(game/audio)
add_subdirectory(game/report)
add_subdirectory(game/view)
add_subdirectory(game/shell)
add_subdirectory(game/platform/web)
