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
