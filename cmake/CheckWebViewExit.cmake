# Fails when a program that has shown a web view does not end cleanly: the page and its view must
# go before the application object (and with it the browser engine's profile), else the program
# crashes on its way out.
#
#   cmake -DPROGRAM=<bench_startup> -P CheckWebViewExit.cmake

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
            ${PROGRAM} --child-webview
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT output MATCHES "loaded [0-9]+ 1")
    message(FATAL_ERROR "the web view did not load (${result}):\n${output}\n${errors}")
endif()
if(NOT result EQUAL 0 OR errors MATCHES "still not deleted")
    message(FATAL_ERROR "the program did not end cleanly (${result}):\n${errors}")
endif()
