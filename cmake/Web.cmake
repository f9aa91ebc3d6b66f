# The browser build (Emscripten): the libraries come from tools/web-deps.sh's prefix (EC_WEB_PREFIX), built
# from Debian's source packages; the header-only ones (JSON, fmt) and the OpenGL declarations from the host's
# Debian packages, copied by web.sh into EC_WEB_HOST_INCLUDE so no host system header is seen.
if(NOT EC_WEB_PREFIX OR NOT EC_WEB_HOST_INCLUDE)
  message(FATAL_ERROR "The browser build needs -DEC_WEB_PREFIX=... and -DEC_WEB_HOST_INCLUDE=... (run ./web.sh)")
endif()

function(ec_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${EC_WEB_PREFIX}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_OPTIONS}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

ec_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES "${EC_WEB_PREFIX}/include/SDL2;${EC_WEB_HOST_INCLUDE}")
ec_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a INCLUDES "${EC_WEB_PREFIX}/include/SDL2")
# Screenshots are the desktop's; the page is photographed by the browser.
ec_web_library(PkgConfig::SDL2_IMAGE)
ec_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES "${EC_WEB_PREFIX}/include")
ec_web_library(nlohmann_json::nlohmann_json INCLUDES "${EC_WEB_HOST_INCLUDE}")
ec_web_library(fmt::fmt INCLUDES "${EC_WEB_HOST_INCLUDE}" DEFINES FMT_HEADER_ONLY)
ec_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES "${EC_WEB_PREFIX}/include/bullet")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(EC_WEB ON)

# C++ exceptions stay on: a few parsers catch the standard library's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game as exact-change.js + .wasm + .data (the shipped assets), loaded by web/index.html. A page made by
# Emscripten itself is not used: its optimised HTML output fails in Debian's Emscripten.
function(ec_web_executable target)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall
    # SDL's browser audio and input call these helpers of Emscripten's library.
    # (Read from a file: their names begin with a dollar sign, which no shell should see.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/web/exact-change-web.js"
      "${CMAKE_SOURCE_DIR}/web/favicon.svg"
      "$<TARGET_FILE_DIR:${target}>")
endfunction()
