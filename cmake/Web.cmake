# The browser build: the game as WebAssembly, built with Debian's emscripten
# (make web configures with `emcmake cmake`, which names its toolchain).
#
# The libraries come from scripts/web-deps, built into VELMIRA_WEB_DEPS
# (build-web/deps unless the environment names another folder). What only a
# desktop has is left out by the options below: libcurl (the browser's fetch
# does HTTP), ALSA, worker threads (the page runs without SharedArrayBuffer),
# the JNI host, the tests and tools that need a command line. (The platform
# layer's page host sits beside the desktop's stand-ins, platform/web.)
if(DEFINED ENV{VELMIRA_WEB_DEPS} AND NOT "$ENV{VELMIRA_WEB_DEPS}" STREQUAL "")
  set(velmira_web_deps_default "$ENV{VELMIRA_WEB_DEPS}")
else()
  set(velmira_web_deps_default "${PROJECT_SOURCE_DIR}/build-web/deps")
endif()
set(VELMIRA_WEB_DEPS "${velmira_web_deps_default}" CACHE PATH "The libraries scripts/web-deps built")
if(NOT EXISTS "${VELMIRA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${VELMIRA_WEB_DEPS}: run scripts/web-deps (make web does)")
endif()

# Libraries, headers, CMake packages and pkg-config files: ours first, then
# emscripten's own system root.
list(PREPEND CMAKE_FIND_ROOT_PATH "${VELMIRA_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${VELMIRA_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${VELMIRA_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ICU_ROOT "${VELMIRA_WEB_DEPS}")
# ICU is static here: its (cut) data is a library of its own.
set(VELMIRA_ICU_STATIC_DATA ON)

foreach(desktop_only VELMIRA_CURL VELMIRA_ALSA VELMIRA_THREADS VELMIRA_JAVA_HOST
                     VELMIRA_BUILD_TESTS VELMIRA_BUILD_BENCH VELMIRA_BUILD_TOOLS)
  set(${desktop_only} OFF CACHE BOOL "Off in the browser build")
endforeach()

# nlohmann-json reports a bad file by throwing, and the game catches it:
# emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# -O2, not CMake's -O3: as fast in the fever's frames and a smaller download
# (-Os saves only 0.1 MB more, gzipped, and costs speed).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-O2>)
