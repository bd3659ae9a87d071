#!/usr/bin/env bash
# Builds the terminal key decoder's fuzz target with clang's libFuzzer and
# runs it for a bounded number of inputs over the corpus: no crash, no hang,
# no out-of-bounds read.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
compiler=$(command -v clang++-14 || command -v clang++ || true)
[ -n "$compiler" ] || { echo "no clang: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$compiler" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
    "$root/platform/code_page_437.cpp" "$root/platform/pc_keyboard.cpp" "$root/platform/posix/terminal_key_decoder.cpp" \
    "$root/platform/posix/terminal_sequence_meaning.cpp" \
    "$root/fuzz/terminal_key_decoder_fuzz.cpp" -o "$work/fuzz"
mkdir "$work/corpus"
cp "$root"/fuzz/corpus/terminal_key_decoder/* "$work/corpus/"
"$work/fuzz" -runs=200000 -timeout=5 -seed=1 "$work/corpus" 2>"$work/log" || { tail -30 "$work/log"; exit 1; }
tail -1 "$work/log"
