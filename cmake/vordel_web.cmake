# The web page's build, with Emscripten: the folders' own CMakeLists, each
# leaving out what a page has no use for (the POSIX hosts and their
# modules, the PNG encoder, the native program's start), and the page
# itself in web/. No tests or benchmarks: those run natively, the page's
# in headless Chromium (tests/web/).
set(VORDEL_TESTS OFF)
set(VORDEL_BENCH OFF)
# WebAssembly has one rounding mode and no exception flags: the working
# reals are the software unit's, which keeps its own, so the real-arithmetic
# flags have nothing to act on there.
add_compile_options(-Wno-unsupported-floating-point-opt)
# The module is optimised for speed, compiled and linked (web/), at -O3:
# the walk's software arithmetic runs two to three times slower from
# objects compiled for size, the page completes its picture sooner at -O3
# than at -O2, and the module is no larger. Emscripten keeps a size level
# once given, even before a later one, so the build type's -Os is replaced
# here rather than followed.
string(REPLACE "-Os" "-O3" CMAKE_CXX_FLAGS_MINSIZEREL "${CMAKE_CXX_FLAGS_MINSIZEREL}")
