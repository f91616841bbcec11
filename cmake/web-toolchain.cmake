# The web build: Debian's emscripten, with the libraries that tools/setup-web built from
# Debian's source packages into its prefix (ANTARIKSA_WEB_PREFIX, as for the script). Nothing
# of the host's /usr is found: its headers are for another system.
# Under node the program reads its wasm from the disk; node's fetch knows no file paths.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{ANTARIKSA_WEB_PREFIX})
  set(ANTARIKSA_WEB_CACHE $ENV{ANTARIKSA_WEB_PREFIX})
else()
  set(ANTARIKSA_WEB_CACHE $ENV{HOME}/.cache/antariksa-web)
endif()
set(ANTARIKSA_WEB_LIBRARIES ${ANTARIKSA_WEB_CACHE}/prefix)
set(ANTARIKSA_PUPPETEER ${ANTARIKSA_WEB_CACHE}/npm/node_modules/puppeteer-core)
if(NOT EXISTS ${ANTARIKSA_WEB_LIBRARIES}/.ready)
  message(FATAL_ERROR "The web libraries are not in ${ANTARIKSA_WEB_LIBRARIES}: run tools/setup-web")
endif()
# First, before emscripten's own folder, whose SDL2 package names the port it would download.
list(PREPEND CMAKE_FIND_ROOT_PATH ${ANTARIKSA_WEB_LIBRARIES})
list(APPEND CMAKE_PREFIX_PATH ${ANTARIKSA_WEB_LIBRARIES})

# Errors thrown and caught in C++ (a refused scene file, a bad script) work as on the desktop.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
