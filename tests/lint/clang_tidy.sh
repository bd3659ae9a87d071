#!/usr/bin/env bash
# The project's sources through clang-tidy with the checks in .clang-tidy;
# any finding fails.
set -u
root=$1
build=$2
command -v clang-tidy >/dev/null || { echo "no clang-tidy: skipped"; exit 77; }
cd "$root" || exit 1
# The compile commands are GCC's: its link-time optimisation flags mean
# nothing to clang, which is told so.
# The Windows host's sources are the Windows build's: this build's compile
# commands have no Windows headers for them.
git ls-files '*.cpp' | grep -v -E '^(tests|fuzz|bench|platform/windows)/|^app/windows_' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-ignored-optimization-argument >"$build/clang-tidy.log" 2>&1
status=$?
grep -E "warning:|error:" "$build/clang-tidy.log" | sort -u
[ "$status" -eq 0 ] && echo "clang-tidy: no findings"
exit "$status"
