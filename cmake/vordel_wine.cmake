# The Windows programs of a cross build run under Wine, in a prefix kept in
# the build folder: made once, here at configure time, before the build runs
# anything under it (the tests' discovery). Wine offers no .NET or HTML
# engine offline, and its menu builder would write launchers into the real
# home folder: all three are kept off.
find_program(VORDEL_WINE wine REQUIRED)
set(VORDEL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(VORDEL_WINE_ENVIRONMENT
    WINEPREFIX=${VORDEL_WINE_PREFIX}
    WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d")
if(NOT EXISTS ${VORDEL_WINE_PREFIX}/system.reg)
    message(STATUS "Making the Wine prefix ${VORDEL_WINE_PREFIX}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${VORDEL_WINE_ENVIRONMENT} ${VORDEL_WINE} wineboot --init
        RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${VORDEL_WINE_ENVIRONMENT} wineserver --wait)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "Wine could not make its prefix in ${VORDEL_WINE_PREFIX}")
    endif()
endif()
# Every program of the build runs through this, the tests' scripts too.
set(VORDEL_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
list(JOIN VORDEL_WINE_ENVIRONMENT "' '" quoted_environment)
file(WRITE ${VORDEL_WINE_RUN}
    "#!/bin/sh\nexec env '${quoted_environment}' ${VORDEL_WINE} \"$@\"\n")
file(CHMOD ${VORDEL_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDEL_WINE_RUN})
