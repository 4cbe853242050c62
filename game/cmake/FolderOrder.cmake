# Fails when a file of game/ includes a header of a folder that is not below its own.
#   cmake -DGAME_DIR=<game source folder> "-DORDER=core;data|audio|services;level;..." \
#         [-DSTAMP=<file written on success>] -P FolderOrder.cmake
# ORDER lists the folders bottom to top; folders joined by | share a rank and may not include
# each other. A folder may include its own headers and those of lower ranks, nothing else.
cmake_minimum_required(VERSION 3.20)

set(rank 0)
foreach(entry IN LISTS ORDER)
    string(REPLACE "|" ";" folders "${entry}")
    foreach(folder IN LISTS folders)
        set(rank_${folder} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()
string(REPLACE ";" " < " order_text "${ORDER}")

file(GLOB_RECURSE sources RELATIVE ${GAME_DIR} ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL source)
        continue()
    endif()
    if(NOT DEFINED rank_${folder})
        list(APPEND faults "game/${folder}/ has no place in the folder order")
        continue()
    endif()
    file(STRINGS ${GAME_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        if(header MATCHES "\\.\\./")
            list(APPEND faults "game/${source} includes \"${header}\": name headers from game/")
        elseif(header MATCHES "^game/([^/]+)/")
            set(used ${CMAKE_MATCH_1})
            if(used STREQUAL folder)
                continue()
            endif()
            if(NOT DEFINED rank_${used})
                list(APPEND faults "game/${source} includes ${header}: game/${used}/ is not in the order")
            elseif(NOT rank_${used} LESS rank_${folder})
                list(APPEND faults
                     "game/${source} includes ${header}: ${used}/ is not below ${folder}/")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "game/ folders include downwards only (${order_text}):\n  ${text}\n"
                        "Reach up through the event hub or an interface the upper side "
                        "registers (docs/architecture.md, \"Inside game/\").")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
