# The libraries of the web build, as the targets and variables that the desktop's find_package
# calls give. tools/build-web builds them from Debian's sources into SKYPARK_WEB_PREFIX; the
# header-only ones are copied there from Debian's packages.
set(web ${SKYPARK_WEB_PREFIX})
if(NOT EXISTS ${web}/lib/libSDL2.a)
  message(FATAL_ERROR "SKYPARK_WEB_PREFIX (${web}) holds no libraries: build with tools/build-web")
endif()

function(web_static name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${web}/lib/${lib}
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
function(web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web}/headers)
endfunction()

web_static(SDL2::SDL2 libSDL2.a "${web}/include;${web}/include/SDL2")
web_static(sdl2_mixer_static libSDL2_mixer.a "${web}/include/SDL2")
set(SDL2_MIXER_INCLUDE_DIRS ${web}/include/SDL2)
web_static(SQLite::SQLite3 libsqlite3.a ${web}/include)
web_static(zlib_static libz.a ${web}/include)
web_static(PkgConfig::PNG libpng16.a ${web}/include)
set_target_properties(PkgConfig::PNG PROPERTIES INTERFACE_LINK_LIBRARIES zlib_static)
web_static(JPEG::JPEG libjpeg.a ${web}/include)
set(BULLET_INCLUDE_DIRS ${web}/include/bullet)
set(BULLET_LIBRARIES ${web}/lib/libBulletDynamics.a ${web}/lib/libBulletCollision.a ${web}/lib/libLinearMath.a)
web_headers(glm::glm)
web_headers(nlohmann_json::nlohmann_json)
web_headers(CLI11::CLI11)
web_headers(spdlog::spdlog)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
# stb's implementations, which Debian ships as libstb.
web_static(PkgConfig::STB libstb.a ${web}/headers/stb)

# Wasm exceptions: the game throws and catches as on the desktop.
add_compile_options(-fwasm-exceptions)
# Its libc++ has coroutines only as <experimental/coroutine> (platform/core/coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions)
