# The Windows build, with MinGW-w64 (cmake/x86_64-w64-mingw32.cmake): the
# folders' own CMakeLists, each leaving out what Windows has no use for (the
# POSIX hosts, the libpng encoder and the POSIX writes: the Windows host
# encodes the snapshot's PNG with zlib and writes it with the system's
# calls), with the Windows host (platform/windows/) in one vordel.exe that
# needs no DLL beside it. The tests run under Wine, in a prefix of the
# build's own.
if(VORDEL_SANITIZE)
    message(FATAL_ERROR "The sanitizers are not built for Windows")
endif()

# The C and C++ run times and the thread library linked in: the exe runs on
# its own.
add_link_options(-static)
# The snapshot's PNG is written with zlib, linked in as well.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
# The executable's resources: the application manifest.
enable_language(RC)
