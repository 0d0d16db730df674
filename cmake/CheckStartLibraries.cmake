# Fails when the program's start, up to its first frame, has loaded a library that only a later
# step needs: the browser engine (with Qt Quick and Qml) or the network transport.
#
#   cmake -DPROGRAM=<bench_program_start> -DWORK_DIR=<dir> -P CheckStartLibraries.cmake

file(MAKE_DIRECTORY ${WORK_DIR})
# A closed local port: the start asks nothing of the server anyway.
file(WRITE ${WORK_DIR}/start.env "API_HOST=http://127.0.0.1:9\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${PROGRAM} libraries ${WORK_DIR}/start.env
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the start failed (${result}):\n${output}")
endif()
string(REGEX MATCHALL "library [^\n]+" libraries "${output}")
if(NOT libraries)
    message(FATAL_ERROR "the start reported no library:\n${output}")
endif()
set(needless "")
foreach(line IN LISTS libraries)
    if(line MATCHES "Qt6(Core|Widgets)\\.so" )
        set(seen_qt TRUE)
    endif()
    if(line MATCHES "(Qt6(Network|WebSockets|WebEngine[A-Za-z]*|Quick|Qml|Positioning)|dd_network|dd_webengine)\\.so")
        string(APPEND needless "\n  ${line}")
    endif()
endforeach()
if(NOT seen_qt)
    message(FATAL_ERROR "the library list looks wrong (no Qt Core or Widgets):\n${output}")
endif()
if(needless)
    message(FATAL_ERROR "the start loaded libraries that only a later step needs:${needless}")
endif()
