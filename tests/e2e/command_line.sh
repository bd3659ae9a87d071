#!/usr/bin/env bash
# The command line of the built program: --help and --version with status 0;
# a bad option, a bad value or a stray argument with one message and a
# usage hint on standard error, status 2, and nothing drawn or written.
set -u
vordel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$vordel" --help >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--help: status $status"
head -1 "$work/out" | grep -qx 'Usage: vordel \[OPTION\]...' || fail "--help: $(head -1 "$work/out")"
[ -s "$work/err" ] && fail "--help wrote to standard error"

"$vordel" --version >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--version: status $status"
grep -qx 'vordel [0-9][0-9.]*' "$work/out" || fail "--version: $(cat "$work/out")"

# Each bad command line, and the message it must give.
while IFS='|' read -r arguments message; do
    rm -f "$work/snap.png"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    VORDEL_DISPLAY=none VORDEL_SNAPSHOT="$work/snap.png" "$vordel" $arguments </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$arguments: status $status"
    [ -s "$work/out" ] && fail "$arguments: drew on standard output: $(head -c 80 "$work/out")"
    [ -e "$work/snap.png" ] && fail "$arguments: the run started (a snapshot was written)"
    printf '%s\nTry '"'"'vordel --help'"'"' for more information.\n' "$message" | cmp -s - "$work/err" ||
        fail "$arguments: standard error was: $(cat "$work/err")"
done <<'CASES'
--bogus|vordel: unknown option '--bogus'
-x|vordel: unexpected argument '-x'
picture.png|vordel: unexpected argument 'picture.png'
--display=tv|vordel: --display=tv is none of window, terminal, mono, none
--display|vordel: option '--display' needs a value
--picture=png|vordel: --picture=png is none of kitty, sixel, iterm, symbols, braille, auto
--picture|vordel: option '--picture' needs a value
--snapshot=|vordel: option '--snapshot' needs a value
--full-screen=yes|vordel: option '--full-screen' takes no value
--display=none stray|vordel: unexpected argument 'stray'
CASES

# The options drive the run like their environment entries.
"$vordel" --display=none --snapshot="$work/opt.png" </dev/null >"$work/out"
status=$?
[ "$status" -eq 0 ] || fail "--display=none --snapshot: status $status"
[ -s "$work/opt.png" ] || fail "--snapshot wrote no picture"
VORDEL_SNAPSHOT="$work/env.png" "$vordel" --display none </dev/null >/dev/null
status=$?
[ "$status" -eq 0 ] || fail "--display none with VORDEL_SNAPSHOT: status $status"
cmp -s "$work/opt.png" "$work/env.png" || fail "the option's and the entry's snapshots differ"

# An unknown picture form in the entry is said in one line and the run goes
# on with the automatic choice; a known one is taken without a word.
VORDEL_PICTURE=png "$vordel" --display=none </dev/null >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "VORDEL_PICTURE=png: status $status"
printf 'vordel: VORDEL_PICTURE=png is none of kitty, sixel, iterm, symbols, braille, auto; choosing the picture automatically\n' |
    cmp -s - "$work/err" || fail "VORDEL_PICTURE=png: standard error was: $(cat "$work/err")"
VORDEL_PICTURE=png "$vordel" --display=none --picture=braille </dev/null >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--picture=braille: status $status"
[ -s "$work/err" ] && fail "--picture=braille over a bad entry: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "command line: all checks passed"
[ "$failures" -eq 0 ]
