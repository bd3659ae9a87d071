#!/usr/bin/env bash
# The packages a distribution builds from a clean copy of the tree: the
# Debian source and binary packages with dpkg-buildpackage, and the RPMs
# with rpmbuild (--nodeps: this machine's package database is not an RPM
# one). Lintian, pedantic, and rpmlint find nothing but the allowed; the
# package test's script passes against the .debs unpacked; the package
# without a display depends on neither SDL nor chafa; and the RPMs hold the
# same program files as the .debs, in their own paths.
#   distribution_packages.sh SOURCE_DIR
set -u
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for tool in dpkg-buildpackage lintian rpmbuild rpmlint git; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
jobs=$(( ($(nproc) + 1) / 2 ))
# An upload's changes close a bug; a first one that closes none is the rule
# for a package new to the archive, which the archive's own upload clears.
allowed_lintian='initial-upload-closes-no-bugs'
packager='vordel project <maintainers@users.noreply.c-seed-92c2e625.example>'

# The tree as git holds it, with what the working copy changed.
copy_tree() {
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && tar --null -T - -c) | tar -x -C "$1"
}

mkdir -p "$work/deb/vordel-1.0.0" "$work/rpm/SOURCES" "$work/rpm/tree/vordel-1.0.0"
copy_tree "$work/deb/vordel-1.0.0"
copy_tree "$work/rpm/tree/vordel-1.0.0"
tar -czf "$work/rpm/SOURCES/vordel-1.0.0.tar.gz" -C "$work/rpm/tree" vordel-1.0.0

# Both builds at once, each on half the machine; the unit tests are the
# project's own test command's, so the packages are built without them.
(cd "$work/deb/vordel-1.0.0" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
    dpkg-buildpackage -us -uc >"$work/deb.log" 2>&1) &
deb_build=$!
rpmbuild -bb --nodeps --without check --define "_topdir $work/rpm" --define "_smp_mflags -j$jobs" \
    --define "packager $packager" "$work/rpm/tree/vordel-1.0.0/packaging/vordel-rpm.recipe" >"$work/rpm.log" 2>&1 &
rpm_build=$!
wait "$deb_build" || fail "dpkg-buildpackage failed: $(tail -20 "$work/deb.log")"
wait "$rpm_build" || fail "rpmbuild failed: $(tail -20 "$work/rpm.log")"
[ "$failures" -eq 0 ] || exit 1

# The Debian packages.
for file in vordel_1.0.0.dsc vordel_1.0.0.tar.xz vordel_1.0.0_amd64.changes; do
    [ -e "$work/deb/${file/amd64/$(dpkg --print-architecture)}" ] || fail "dpkg-buildpackage made no $file"
done
lintian -I -E --pedantic "$work/deb/"*.changes 2>/dev/null | grep -v -E ": ($allowed_lintian)( |$)" >"$work/lintian"
[ -s "$work/lintian" ] && fail "lintian: $(cat "$work/lintian")"
for deb in "$work/deb/"vordel*_1.0.0_*.deb; do
    case $deb in *-dbgsym_*) continue ;; esac
    dpkg-deb -x "$deb" "$work/root"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' >>"$work/deb-files"
done
depends=$(dpkg-deb -f "$work/deb/vordel_1.0.0_$(dpkg --print-architecture).deb" Depends)
case $depends in *sdl* | *chafa* | *glib*) fail "vordel without a display depends on $depends" ;; esac
mkdir -p "$work/autopkgtest"
(cd "$work/deb/vordel-1.0.0" && VORDEL_ROOT="$work/root" AUTOPKGTEST_TMP="$work/autopkgtest" \
    sh debian/tests/headless-picture) >"$work/autopkgtest.log" 2>&1 ||
    fail "the package's test: $(cat "$work/autopkgtest.log")"

# The RPMs.
rpmlint -c "$source_dir/packaging/rpmlint.toml" "$work/rpm/RPMS/"*/*.rpm >"$work/rpmlint" 2>&1
grep -q ' 0 errors' "$work/rpmlint" || fail "rpmlint: $(grep -E ': E: ' "$work/rpmlint")"
for rpm in "$work/rpm/RPMS/"*/*.rpm; do
    rpm -qpl "$rpm" >>"$work/rpm-files"
done

# The program files, the distributions' own paths made one: Debian keeps a
# game in /usr/games and its library in the multiarch folder; the packages'
# documents are each distribution's own.
program_files() {
    grep -v -E '^/usr/share/(doc|licenses)/|^/usr/lib/\.build-id' "$1" | grep -v '/$' |
        sed -E 's|^/usr/games/|/usr/bin/|; s|^/usr/lib/[a-z0-9_]+-linux-gnu[a-z]*/vordel/|/usr/lib64/vordel/|' | sort -u
}
program_files "$work/deb-files" >"$work/deb-program"
program_files "$work/rpm-files" | grep -v '^/usr/lib64/vordel$' >"$work/rpm-program"
diff -u "$work/deb-program" "$work/rpm-program" >"$work/differ" ||
    fail "the .debs and the RPMs hold different program files: $(cat "$work/differ")"
grep -qx /usr/share/icons/hicolor/scalable/apps/vordel.svg "$work/deb-program" || fail "no scalable icon"

[ "$failures" -eq 0 ] && echo "distribution packages: all checks passed"
[ "$failures" -eq 0 ]
