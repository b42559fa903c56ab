# corvane_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# One executable, one CTest entry (each Wine process start costs, so the
# test cases of one executable run in one process). Win32 tests run under
# Wine through CMAKE_CROSSCOMPILING_EMULATOR with the tree's own prefix.
set(CORVANE_ARTIFACTS ${CMAKE_BINARY_DIR}/artifacts)
file(MAKE_DIRECTORY ${CORVANE_ARTIFACTS})

# PIPE marks a test that serves or opens "RADIUS Server API": such tests
# share one pipe name inside the Wine prefix and so never run together.
# GUI marks a test that shows windows: such tests never run together either,
# so that each screenshot shows only the test's own windows.
if(WIN32)
    set(CORVANE_TREE win32)
    set(CORVANE_ARTIFACTS_FOR_TESTS "Z:${CORVANE_ARTIFACTS}")
else()
    set(CORVANE_TREE native)
    set(CORVANE_ARTIFACTS_FOR_TESTS "${CORVANE_ARTIFACTS}")
endif()

function(corvane_add_test name)
    cmake_parse_arguments(T "PIPE;GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(WIN32)
        # Google Test's main, with its watcher thread started before the
        # first test (win32admin/testing/testmain.cpp).
        target_link_libraries(${name} PRIVATE ${T_LIBS} corvane_test_main)
        target_link_options(${name} PRIVATE -mconsole)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    endif()
    add_test(NAME ${CORVANE_TREE}.${name} COMMAND ${name} --gtest_color=no)
    set(env "CORVANE_ARTIFACTS=${CORVANE_ARTIFACTS_FOR_TESTS}" "TZ=UTC" "LANG=C.UTF-8")
    if(WIN32)
        list(APPEND env "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
                        "WINEDEBUG=-all"
                        "WINEDLLOVERRIDES=mscoree,mshtml=")
    endif()
    set_tests_properties(${CORVANE_TREE}.${name} PROPERTIES ENVIRONMENT "${env}"
                         TIMEOUT 600 LABELS "${CORVANE_TREE};${T_LABELS}")
    set(locks "")
    if(T_PIPE)
        list(APPEND locks radius_pipe)
    endif()
    if(T_GUI)
        list(APPEND locks display)
    endif()
    if(locks)
        set_tests_properties(${CORVANE_TREE}.${name} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
endfunction()
