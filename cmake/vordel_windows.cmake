# The Windows build, with MinGW-w64 (cmake/x86_64-w64-mingw32.cmake): the
# shared platform layer, the run time, the screen, the frame and the
# picture program, with the Windows host (platform/windows/) in one
# vordel.exe that needs no DLL beside it. The shared layer is listed
# without its libpng encoder and its POSIX writes: the Windows host encodes
# the snapshot's PNG with zlib and writes it with the system's calls.
# The tests run under Wine, in a prefix of the build's own.
if(VORDEL_SANITIZE)
    message(FATAL_ERROR "The sanitizers are not built for Windows")
endif()

# The C and C++ run times and the thread library linked in: the exe runs on
# its own.
add_link_options(-static)
# The snapshot's PNG is written with zlib, linked in as well.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

vordel_layer(vordel_platform
    platform/code_page_437.cpp
    platform/console.cpp
    platform/display.cpp
    platform/font8x8.cpp
    platform/host.cpp
    platform/keyboard.cpp
    platform/message.cpp
    platform/steady_clock.cpp
    platform/pc_keyboard.cpp
    platform/render.cpp
    platform/snapshot.cpp
    platform/snapshot_image.cpp
)
add_subdirectory(runtime)
add_subdirectory(screen)
add_subdirectory(frame)
vordel_layer(vordel_app app/picture_program.cpp)
target_link_libraries(vordel_app PUBLIC vordel_screen vordel_frame)

add_subdirectory(platform/windows)

vordel_layer(vordel_command_line app/command_line.cpp app/help_text.cpp app/option_table.cpp)
target_link_libraries(vordel_command_line PUBLIC vordel_platform)
# The resources: the application manifest (DPI awareness, the UTF-8 code
# page).
enable_language(RC)
add_executable(vordel app/main.cpp app/windows_host_choice.cpp app/windows_pictures_folder.cpp
    platform/windows/binary_standard_streams.cpp platform/windows/vordel.rc)
set_source_files_properties(platform/windows/vordel.rc PROPERTIES
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/platform/windows/vordel.manifest)
target_link_libraries(vordel PRIVATE vordel_app vordel_command_line vordel_windows_host)
vordel_set_options(vordel)
set_target_properties(vordel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)

include(cmake/vordel_windows_package.cmake)

if(VORDEL_TESTS)
    include(cmake/vordel_wine.cmake)
    enable_testing()
    add_subdirectory(tests/support)
    add_subdirectory(tests/windows)
endif()
