# The browser build: Debian's emscripten with the libraries tools/build-web built into
# SKYPARK_WEB_PREFIX (web/libraries.cmake turns them into the targets the project links).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(SKYPARK_WEB_PREFIX "" CACHE PATH "The libraries built for the web by tools/build-web")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYPARK_WEB_PREFIX)
