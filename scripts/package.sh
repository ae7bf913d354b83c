#!/usr/bin/env bash
# Builds the Debian package of the game and the editor from a normal build folder and checks
# it: desktop entries, AppStream data, lintian (no errors allowed).
# Usage: scripts/package.sh [build-dir]    (default build; configured and built when needed)
# Prints the path of the .deb as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/setup.sh "$build"
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/deep-vein_*.deb)

echo "== control"
dpkg-deb --field "$deb"
echo "== desktop-file-validate"
for f in packaging/*.desktop; do desktop-file-validate "$f"; done
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$build/packaging/org.deepvein.DeepVein.metainfo.xml"
echo "== lintian"
lintian_out=$(lintian --fail-on error "$deb") || { echo "$lintian_out"; exit 1; }
echo "${lintian_out:-(nothing to report)}"
echo "$deb"
