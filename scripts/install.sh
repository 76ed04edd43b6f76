#!/usr/bin/env bash
# Sets up, builds the viewer and its tools in a Release tree and installs them, with the menu
# entry, icons, description, drawing types and thumbnailer, under PREFIX (default /usr/local;
# through sudo where PREFIX is not writable); then refreshes the desktop's lists of menu
# entries and MIME types there, so that the program shows at once.
#   scripts/install.sh [PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-/usr/local}
"$root/scripts/deps.sh" viewer
"$root/scripts/build.sh" build/release Release -DTESSVANE_BENCH=OFF -DTESSVANE_TESTS=OFF
as_owner=()
mkdir -p "$prefix" 2>/dev/null || true
if [ ! -w "$prefix" ] && [ "$(id -u)" -ne 0 ]; then
  as_owner=(sudo)
fi
"${as_owner[@]}" cmake --install "$root/build/release" --prefix "$prefix"
share=$prefix/share
if command -v update-mime-database >/dev/null; then
  "${as_owner[@]}" update-mime-database "$share/mime"
fi
if command -v update-desktop-database >/dev/null; then
  "${as_owner[@]}" update-desktop-database -q "$share/applications"
fi
# An icon cache that is there must follow the new icons; none is made where there was none.
if [ -f "$share/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
  "${as_owner[@]}" gtk-update-icon-cache -q -t -f "$share/icons/hicolor"
fi
echo "Tessvane is installed under $prefix."
