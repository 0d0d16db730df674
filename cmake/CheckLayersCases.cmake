# Runs the include check on small trees of one file each and fails when it lets a crossing pass
# or stops a sound include.
#
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersCases.cmake

# Each case: the file, the header it includes, and whether the check must refuse it.
set(cases
    "customers/view/A.cpp|employees/view/B.h|refused"
    "employees/controller/A.cpp|customers/controller/B.h|refused"
    "view/A.cpp|employees/view/B.h|refused"
    "view/A.cpp|orders/view/B.h|refused"
    "orders/view/A.cpp|customers/view/B.h|refused"
    "orders/controller/A.cpp|orders/view/B.h|refused"
    "employees/view/A.cpp|app/RootViews.h|refused"
    "controller/A.cpp|view/B.h|refused"
    "customers/view/A.cpp|orders/view/B.h|allowed"
    "employees/controller/A.cpp|orders/controller/B.h|allowed"
    "customers/view/A.cpp|customers/controller/B.h|allowed"
    "orders/view/A.cpp|view/B.h|allowed"
    "app/A.cpp|employees/view/B.h|allowed"
    "app/A.cpp|customers/view/B.h|allowed"
    "view/A.cpp|QWidget|allowed")

set(failures "")
set(n 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 header)
    list(GET parts 2 expected)
    math(EXPR n "${n} + 1")
    set(tree ${WORK}/case${n}/src)
    file(REMOVE_RECURSE ${WORK}/case${n})
    get_filename_component(dir ${tree}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${tree}/${file} "#include \"${header}\"\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DSTAMP=${WORK}/case${n}/stamp
                            -P ${CHECK}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        set(got allowed)
    else()
        set(got refused)
    endif()
    if(NOT got STREQUAL expected)
        string(APPEND failures "\n  ${file} including ${header}: ${got}, expected ${expected}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The include check judged wrongly:${failures}")
endif()
message(STATUS "${n} cases judged as expected")
