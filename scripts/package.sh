#!/usr/bin/env bash
# Sets up, builds the viewer and its tools in a Release tree and makes the Debian package:
# build/release/package/tessvane_VERSION_ARCH.deb, whose dependencies dpkg-shlibdeps finds
# from the libraries the programs link. Install it with apt-get install ./tessvane_*.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build/release Release -DTESSVANE_BENCH=OFF -DTESSVANE_TESTS=OFF
cd "$root/build/release"
cpack -G DEB -B "$root/build/release/package" >/dev/null
ls "$root"/build/release/package/tessvane_*.deb
