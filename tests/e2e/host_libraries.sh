#!/usr/bin/env bash
# The libraries a run maps, as the dynamic loader reports every object it
# loads (dlopen'd modules included) over the whole run: a run without a
# display, asked for or chosen, with redirected streams, maps only the C
# and C++ run times, libpng and zlib (and the sanitizers' run times in a
# sanitized build), never a host's module; a run on a terminal loads the
# terminal module and its picture libraries, and not the window's.
#   host_libraries.sh VORDEL
set -u
vordel=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($name): $*"; failures=$((failures + 1)); }

printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/picture"
run_times='^(ld-linux[^/]*|libc|libm|libstdc\+\+|libgcc_s|libpng16|libz|libasan|libubsan)\.so[.0-9]*$'

# What a run may load: only the run times; the terminal module and its
# libraries, but not the window's.
only_run_times() {
    local unexpected
    unexpected=$(grep -Ev "$run_times" "$work/files" | tr '\n' ' ')
    [ -z "$unexpected" ] || fail "loaded beyond the run times: $unexpected"
}
the_terminal_module() {
    local wanted
    for wanted in vordel-terminal.so libchafa.so.0; do
        grep -qx "$wanted" "$work/files" || fail "$wanted not loaded"
    done
    grep -E '^(vordel-window|libSDL)' "$work/files" >/dev/null && fail "the window module's libraries loaded"
    grep -qF $'\e[?1049h' "$work/drawn" || fail "the terminal's screen was not taken"
}

# name | run with a terminal | environment | what it loads
cases=(
    "no display asked for|no|VORDEL_DISPLAY=none|only_run_times"
    "no display asked for, on a terminal|yes|VORDEL_DISPLAY=none|only_run_times"
    "the automatic choice without a terminal or a server|no||only_run_times"
    "the automatic choice on a terminal|yes||the_terminal_module"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name with_terminal environment expected <<<"$entry"
    rm -f "$work"/loaded.* "$work/drawn"
    launcher=(setsid -w)
    [ "$with_terminal" = yes ] && launcher=(python3 "$here/with_terminal.py" "$work/drawn")
    # shellcheck disable=SC2086
    timeout 20 "${launcher[@]}" env -u VORDEL_DISPLAY -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        TERM=xterm-256color $environment LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" "$vordel" \
        </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status: $(cat "$work/err")"
    cmp -s "$work/out" "$work/picture" || fail "standard output differs: $(od -c "$work/out" | head -3)"
    # Each object once, by its file's name.
    sed -n 's/.*file=\([^ ]*\) .*/\1/p' "$work"/loaded.* 2>/dev/null | sed 's|.*/||' | sort -u >"$work/files"
    if [ -s "$work/files" ]; then
        "$expected"
    else
        fail "the dynamic loader reported nothing"
    fi
    echo "$name: $(tr '\n' ' ' <"$work/files")"
done

[ "$failures" -eq 0 ] && echo "host libraries: all ${#cases[@]} cases passed"
[ "$failures" -eq 0 ]
