# The web page's build, with Emscripten: only the layers the page needs
# (the shared platform layer, the run-time core and frame, the screen, the
# picture program) and the browser host, linked into vordel.js and
# vordel.wasm beside the page's own index.html and page.js. The shared layer
# is listed here without its PNG encoder: the page's snapshot role saves
# the canvas, which the browser encodes.
set(VORDEL_TESTS OFF)
set(VORDEL_BENCH OFF)
# WebAssembly has one rounding mode and no exception flags: the working
# reals are the software unit's, which keeps its own, so the real-arithmetic
# flags have nothing to act on there.
add_compile_options(-Wno-unsupported-floating-point-opt)
# The module is optimised for speed, compiled and linked: the walk's
# software arithmetic runs two to three times slower from objects compiled
# for size, and Emscripten keeps a size level once given, even before a
# later -O2, so the build type's -Os is replaced here rather than followed.
string(REPLACE "-Os" "-O2" CMAKE_CXX_FLAGS_MINSIZEREL "${CMAKE_CXX_FLAGS_MINSIZEREL}")

vordel_layer(vordel_platform
    platform/code_page_437.cpp
    platform/console.cpp
    platform/display.cpp
    platform/font8x8.cpp
    platform/host.cpp
    platform/keyboard.cpp
    platform/steady_clock.cpp
    platform/pc_keyboard.cpp
    platform/render.cpp
    platform/snapshot.cpp
)
add_subdirectory(runtime)
add_subdirectory(screen)
add_subdirectory(frame)
vordel_layer(vordel_app app/picture_program.cpp)
target_link_libraries(vordel_app PUBLIC vordel_screen vordel_frame)

vordel_layer(vordel_browser_host
    platform/browser/browser_display.cpp
    platform/browser/browser_key_table.cpp
    platform/browser/browser_keyboard.cpp
    platform/browser/browser_process.cpp
    platform/browser/browser_settings.cpp
    platform/browser/browser_snapshot.cpp
    platform/browser/browser_streams.cpp
)
target_link_libraries(vordel_browser_host PUBLIC vordel_platform)

set(vordel_page_library ${PROJECT_SOURCE_DIR}/web/page_library.js)
add_executable(vordel web/page_main.cpp)
target_link_libraries(vordel PRIVATE vordel_app vordel_browser_host)
vordel_set_options(vordel)
# The program's waits suspend it and give the browser its turn (Asyncify);
# no file system, the page's own HTML, the environment reachable before
# main for the address's settings.
target_link_options(vordel PRIVATE
    -O2
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['vordel_page_wait_key','vordel_page_sleep']"
    "-sEXPORTED_RUNTIME_METHODS=['ENV']"
    -sEXIT_RUNTIME=1
    --js-library ${vordel_page_library})
set_target_properties(vordel PROPERTIES SUFFIX .js LINK_DEPENDS ${vordel_page_library})

# The page's folder, whole: the built script and module beside the page's
# own files, its icons and its service worker, ready for any static web host.
set(VORDEL_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(vordel_page_sources index.html page.js manifest.json)
foreach(page_file IN LISTS vordel_page_sources)
    configure_file(web/${page_file} ${VORDEL_PAGE_DIR}/${page_file} COPYONLY)
endforeach()
set_target_properties(vordel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORDEL_PAGE_DIR})

# The icons are the desktop's, made from the program's committed picture
# (the one the tests hold every build to): a page's build has no native
# program to take a snapshot with.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(vordel_icon_sizes 16 32 48 128 256)
set(vordel_page_icons "")
foreach(size IN LISTS vordel_icon_sizes)
    list(APPEND vordel_page_icons icons/${size}x${size}/apps/vordel.png)
endforeach()
list(TRANSFORM vordel_page_icons PREPEND ${VORDEL_PAGE_DIR}/ OUTPUT_VARIABLE vordel_page_icon_files)
set(vordel_picture ${PROJECT_SOURCE_DIR}/tests/fixtures/picture.png)
add_custom_command(OUTPUT ${vordel_page_icon_files}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/make_pictures.py ${vordel_picture}
        --icons ${VORDEL_PAGE_DIR}/icons
    DEPENDS ${vordel_picture} ${PROJECT_SOURCE_DIR}/packaging/make_pictures.py
    COMMENT "The page's icons"
    VERBATIM)

set(vordel_cached_files ${vordel_page_sources} vordel.js vordel.wasm ${vordel_page_icons})
list(TRANSFORM vordel_page_sources PREPEND ${VORDEL_PAGE_DIR}/ OUTPUT_VARIABLE vordel_page_source_files)
add_custom_command(OUTPUT ${VORDEL_PAGE_DIR}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${VORDEL_PAGE_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
        "-DPAGE_FILES=${vordel_cached_files}" -P ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
    DEPENDS vordel ${vordel_page_source_files} ${vordel_page_icon_files} ${PROJECT_SOURCE_DIR}/web/service-worker.js
        ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
    COMMENT "The page's service worker, versioned by its files"
    VERBATIM)
add_custom_target(vordel_page ALL DEPENDS ${VORDEL_PAGE_DIR}/service-worker.js)
