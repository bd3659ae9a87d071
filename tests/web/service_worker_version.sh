#!/usr/bin/env bash
# The page's service worker names its cache by the page's files: the same
# files give the same version, a change to any of them a new one, and the
# worker lists every file it keeps.
#   service_worker_version.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/page/icons"

version() {
    cmake -DPAGE_DIR="$work/page" -DTEMPLATE="$source_dir/web/service-worker.js" \
        "-DPAGE_FILES=index.html;icons/a.png" -P "$source_dir/web/service_worker.cmake" || exit 1
    sed -n "s/^const cacheName = cachePrefix + '\([0-9a-f]*\)';$/\1/p" "$work/page/service-worker.js"
}

printf 'page' >"$work/page/index.html"
printf 'icon' >"$work/page/icons/a.png"
first=$(version)
[ -n "$first" ] || { echo "FAIL: the worker names no version"; exit 1; }
grep -qF "const pageFiles = ['./', 'index.html', 'icons/a.png'];" "$work/page/service-worker.js" ||
    { echo "FAIL: the worker does not list the page's files:"; grep pageFiles "$work/page/service-worker.js"; exit 1; }
[ "$(version)" = "$first" ] || { echo "FAIL: the same files gave another version"; exit 1; }
printf 'icon, drawn again' >"$work/page/icons/a.png"
changed=$(version)
[ "$changed" != "$first" ] || { echo "FAIL: a changed file kept the version $first"; exit 1; }
echo "versions: $first, then $changed"
