# The Windows programs of a cross build run under Wine, in a prefix kept in
# the build folder: made once, here at configure time, before the build runs
# anything under it (the tests' discovery). Wine offers no .NET or HTML
# engine offline, and its menu builder would write launchers into the real
# home folder: all three are kept off.
find_program(VORDEL_WINE wine REQUIRED)
find_program(VORDEL_WINESERVER wineserver REQUIRED)
set(VORDEL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)

# Every program of the build runs through this, the tests' scripts too;
# `wine-run wineserver -k` ends the prefix's server. The server is started
# to stay a minute after its last program: one that ends 3 s after each
# program, as by default, can be leaving just as the next test's program
# connects, which then fails. Neither it nor the prefix's own services,
# started with it by a program that does nothing, hold the caller's
# streams, which a test's runner would wait on.
set(VORDEL_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
file(WRITE ${VORDEL_WINE_RUN}
    "#!/bin/sh\n"
    "export WINEPREFIX='${VORDEL_WINE_PREFIX}' WINEDEBUG=-all\n"
    "export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'\n"
    "[ \"\${1:-}\" = wineserver ] && shift && exec ${VORDEL_WINESERVER} \"$@\"\n"
    "if ${VORDEL_WINESERVER} -p60 </dev/null >/dev/null 2>&1; then\n"
    "    ${VORDEL_WINE} cmd.exe /c exit </dev/null >/dev/null 2>&1\n"
    "fi\n"
    "exec ${VORDEL_WINE} \"$@\"\n")
file(CHMOD ${VORDEL_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDEL_WINE_RUN})

# Made once: a stamp says the prefix is complete. The server keeps what
# wineboot set up, and writes it out in its own time.
if(NOT EXISTS ${VORDEL_WINE_PREFIX}/made-by-configure)
    message(STATUS "Making the Wine prefix ${VORDEL_WINE_PREFIX}")
    execute_process(COMMAND ${VORDEL_WINE_RUN} wineboot --init RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "Wine could not make its prefix in ${VORDEL_WINE_PREFIX}")
    endif()
    file(TOUCH ${VORDEL_WINE_PREFIX}/made-by-configure)
endif()
