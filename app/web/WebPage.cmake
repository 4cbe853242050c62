# The game as a web page: chamber-run.js, .wasm and .data (assets/ and the font), beside the
# page of web/index.html, all in the build folder, which is the site.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(chamber-run ${WEB_SOURCES})
target_link_libraries(chamber-run PRIVATE run scenario engine sdk game content backend)
chamber_warnings(chamber-run)
set(PAGE_JS ${PROJECT_SOURCE_DIR}/backend/web/page.js)
set(FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(chamber-run PRIVATE
    "SHELL:--pre-js ${PAGE_JS}"
    -lidbfs.js
    # Emscripten 3.1.6 leaves these out when the C library's interface probe is linked in.
    "SHELL:-sEXPORTED_FUNCTIONS=_main,_htons,_ntohs"
    # The page and its tests ask the game through ccall.
    "SHELL:-sEXPORTED_RUNTIME_METHODS=ccall"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    # The renderer's and the page's font, at the path the desktop reads it from.
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${FONTS}/DejaVuSans.ttf@${FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${FONTS}/DejaVuSans-Bold.ttf@${FONTS}/DejaVuSans-Bold.ttf")
set_target_properties(chamber-run PROPERTIES SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${PAGE_JS}")
# Relinked when an asset changes, so the data file never lags behind.
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET chamber-run APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS})
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
