#!/usr/bin/env bash
# Builds the Debian package of the game and the editor from a normal build folder and checks
# it: desktop entries, AppStream data, lintian (no errors and no warnings; its notes shown).
# Usage: scripts/package.sh [build-dir]    (default build; configured when needed, and what the
#                                           package installs built)
# Prints the path of the .deb as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/setup.sh --packages
  cmake -S . -B "$build" -G Ninja
fi
# Only what the package installs: the test programs are not built for it.
cmake --build "$build" -j"$(nproc)" --target dv_installed >/dev/null
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/deep-vein_*.deb)

# CPack's Installed-Size counts each file by the size of what it names, and no folders. The
# package is packed again with the size dpkg-gencontrol gives an unpacked tree: every file and
# symbolic link its size in KiB rounded up, 1 KiB for every folder.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -R "$deb" "$unpacked/deb"
size=$(cd "$unpacked/deb" && find . -path ./DEBIAN -prune -o -printf '%y %s\n' |
  awk '{ t += ($1 == "f" || $1 == "l") ? int(($2 + 1023) / 1024) : 1 } END { print t }')
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$unpacked/deb/DEBIAN/control"
dpkg-deb --root-owner-group -b "$unpacked/deb" "$deb" >/dev/null

echo "== control"
dpkg-deb --field "$deb"
echo "== desktop-file-validate"
for f in packaging/*.desktop; do desktop-file-validate "$f"; done
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$build/packaging/org.deepvein.DeepVein.metainfo.xml"
echo "== lintian"
status=0
lintian_out=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
lintian_out=$(grep -v '^running with root privileges' <<<"$lintian_out" || true)
echo "${lintian_out:-(nothing to report)}"
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings" >&2; exit 1; }
echo "$deb"
