# The browser build's libraries, under the names the desktop's find_package calls give, so the
# layers' CMake files link the same targets on both platforms.
#
# Emscripten has its own GL, OpenAL and C++ library; the header-only libraries come from the
# machine's packages, each folder on its own so no other system header can leak in; Bullet is
# compiled from Debian's source, fetched by web/fetch-bullet.sh into the build folder.

# Lean and without debug information: the page downloads every byte. Coroutines come from
# <experimental/coroutine> here (see engine/compat/Coroutine.h), which clang 14 warns about.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The loaders catch what the JSON library throws at a bad file; emscripten aborts on a throw
# unless catching is compiled in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(WEB_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${WEB_SYSTEM_HEADERS})
foreach(folder glm nlohmann stb spdlog fmt)
    file(CREATE_LINK /usr/include/${folder} ${WEB_SYSTEM_HEADERS}/${folder} SYMBOLIC)
endforeach()

function(web_interface name)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} SYSTEM INTERFACE ${WEB_SYSTEM_HEADERS} ${ARGN})
endfunction()

web_interface(glm::glm)
web_interface(nlohmann_json::nlohmann_json)
web_interface(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
web_interface(PkgConfig::STB ${WEB_SYSTEM_HEADERS}/stb)
web_interface(PkgConfig::GLES)
# The browser's WebGL 2, with OpenGL ES 3 calls.
target_link_options(PkgConfig::GLES INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
web_interface(OpenAL::OpenAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
add_library(Threads::Threads INTERFACE IMPORTED)

set(BULLET_CACHE ${CMAKE_BINARY_DIR}/bullet-source)
if(NOT EXISTS ${BULLET_CACHE}/bullet/src/btBulletDynamicsAll.cpp)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/web/fetch-bullet.sh ${BULLET_CACHE}
                    RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
        message(FATAL_ERROR "Bullet's source could not be fetched for the browser build")
    endif()
endif()
set(BULLET_SOURCE ${BULLET_CACHE}/bullet/src)
add_library(bullet STATIC ${BULLET_SOURCE}/btLinearMathAll.cpp
                          ${BULLET_SOURCE}/btBulletCollisionAll.cpp
                          ${BULLET_SOURCE}/btBulletDynamicsAll.cpp)
target_include_directories(bullet SYSTEM PUBLIC ${BULLET_SOURCE})
target_compile_options(bullet PRIVATE -w)
# These three are Bullet's own batches already, and its sources were not written to share one.
set_target_properties(bullet PROPERTIES UNITY_BUILD OFF)
set(BULLET_INCLUDE_DIRS ${BULLET_SOURCE})
set(BULLET_LIBRARIES bullet)
