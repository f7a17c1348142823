# The page: skypark.js and skypark.wasm, the assets and fonts packed into skypark.data, and the
# page of our own (index.html) beside them.
target_link_libraries(sp_audio PRIVATE sdl2_mixer_static)
set(dejavu /usr/share/fonts/truetype/dejavu)
target_link_options(skypark PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
  -sFETCH=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sINVOKE_RUN=0
  # SDL's audio calls these helpers of emscripten's from its JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
set_target_properties(skypark PROPERTIES SUFFIX ".js")
set_property(TARGET skypark APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
add_custom_target(skypark_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html skypark)
