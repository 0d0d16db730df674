# Fails when a source file includes a header of a layer above its own. The layers, from the
# bottom: platform and network (the transport's plugin); api and model; service; controller; view
# and web (the embedded web view). The office and customer folders (employees/, customers/) hold
# the same layers.
#
#   cmake -DSOURCE_DIR=<src> -DSTAMP=<file written on success> -P CheckLayers.cmake

set(rank_platform 0)
set(rank_network 0)
set(rank_api 1)
set(rank_model 1)
set(rank_service 2)
set(rank_controller 3)
set(rank_view 4)
set(rank_web 4)
set(layer_pattern "^((employees|customers)/)?(platform|network|api|model|service|controller|view|web)/")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
    if(NOT file MATCHES "${layer_pattern}")
        continue()
    endif()
    set(own_rank ${rank_${CMAKE_MATCH_3}})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        if(NOT header MATCHES "${layer_pattern}")
            continue()
        endif()
        if(rank_${CMAKE_MATCH_3} GREATER own_rank)
            string(APPEND faults "\n  src/${file} includes ${header}")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "A layer includes a layer above it:${faults}")
endif()
file(TOUCH ${STAMP})
