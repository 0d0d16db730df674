# Fails when a source file includes a header it must not see. Two orders are checked.
#
# Layers, from the bottom: platform and network (the transport's plugin); api and model; service;
# controller; view and web (the embedded web view); app. A file never includes a layer above its
# own.
#
# Areas, from the bottom: the shared one (src/<layer>); the order pieces both sides use
# (src/orders/<layer>); the two sides, the office (src/employees/<layer>) and the customers
# (src/customers/<layer>); the application (src/app), which wires both sides together. A file
# never includes an area above its own, and one side never includes the other.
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
set(rank_app 5)

set(area_rank_shared 0)
set(area_rank_orders 1)
set(area_rank_employees 2)
set(area_rank_customers 2)
set(area_rank_app 3)

set(layer_pattern
    "^((employees|customers|orders)/)?(platform|network|api|model|service|controller|view|web)/")

# Sets <prefix>_layer and <prefix>_area for a path under src/, or leaves them empty when the path
# is none of the program's own (a Qt header, the precompiled header).
function(classify path prefix)
    set(layer "")
    set(area "")
    if(path MATCHES "^app/")
        set(layer app)
        set(area app)
    elseif(path MATCHES "${layer_pattern}")
        set(layer ${CMAKE_MATCH_3})
        if(CMAKE_MATCH_2)
            set(area ${CMAKE_MATCH_2})
        else()
            set(area shared)
        endif()
    endif()
    set(${prefix}_layer ${layer} PARENT_SCOPE)
    set(${prefix}_area ${area} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
    classify(${file} own)
    if(NOT own_layer)
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        classify(${header} their)
        if(NOT their_layer)
            continue()
        endif()
        if(rank_${their_layer} GREATER rank_${own_layer})
            string(APPEND faults "\n  src/${file} includes ${header}, a layer above its own")
        elseif(area_rank_${their_area} GREATER area_rank_${own_area})
            string(APPEND faults "\n  src/${file} includes ${header}, an area above its own")
        elseif(area_rank_${their_area} EQUAL area_rank_${own_area}
               AND NOT their_area STREQUAL own_area)
            string(APPEND faults "\n  src/${file} includes ${header}, of the other side")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that cross the program's layers or sides:${faults}")
endif()
file(TOUCH ${STAMP})
