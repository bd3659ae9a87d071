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

vordel_layer(vordel_platform
    platform/code_page_437.cpp
    platform/console.cpp
    platform/display.cpp
    platform/font8x8.cpp
    platform/host.cpp
    platform/keyboard.cpp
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
    -Oz
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['vordel_page_wait_key','vordel_page_sleep']"
    "-sEXPORTED_RUNTIME_METHODS=['ENV']"
    -sEXIT_RUNTIME=1
    --js-library ${vordel_page_library})
set_target_properties(vordel PROPERTIES SUFFIX .js LINK_DEPENDS ${vordel_page_library})

# The page's folder, whole: the built script and module beside the page's
# own files, ready for any static web host.
set(VORDEL_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
foreach(page_file index.html page.js)
    configure_file(web/${page_file} ${VORDEL_PAGE_DIR}/${page_file} COPYONLY)
endforeach()
set_target_properties(vordel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORDEL_PAGE_DIR})
