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

# The page's icons, drawn from the game's own art by a small program that runs under Node.
add_executable(icon-tool ${CMAKE_CURRENT_SOURCE_DIR}/tools/IconTool.cpp)
target_link_libraries(icon-tool PRIVATE content PkgConfig::STB)
chamber_warnings(icon-tool)
# Compiled at once: this emscripten would fetch() its .wasm under a Node that has fetch.
target_link_options(icon-tool PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0)
set_target_properties(icon-tool PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
find_program(NODE_PROGRAM node REQUIRED)
set(WEB_ICONS icon-192.png icon-512.png icon-maskable-512.png favicon-32.png)
list(TRANSFORM WEB_ICONS PREPEND ${CMAKE_BINARY_DIR}/)
add_custom_command(OUTPUT ${WEB_ICONS}
    COMMAND ${NODE_PROGRAM} ${CMAKE_BINARY_DIR}/tools/icon-tool.js ${CMAKE_BINARY_DIR}
    DEPENDS icon-tool
    COMMENT "Drawing the page's icons")

# The site: hashed game files, the page with their names, the worker, the manifest, and their
# compressed copies (web/site.js).
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js
     ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/web/site.js ${CMAKE_BINARY_DIR}
    DEPENDS chamber-run ${WEB_PAGE_FILES}
    COMMENT "Making the site: hashed names, the page, compressed copies")
add_custom_target(web-site ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${WEB_ICONS})
