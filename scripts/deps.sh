#!/usr/bin/env bash
# Installs the Debian 12 packages that Tessvane needs, and only those that are missing. Safe
# to run again and again.
#   scripts/deps.sh          what building, testing and packaging need
#   scripts/deps.sh viewer   only what building, installing and starting the viewer need
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the interface's Chinese texts, compiled from resources/translations
  qt6-tools-dev qt6-l10n-tools
  libjpeg62-turbo-dev
  # starting the viewer where there is no display
  xvfb xauth
  # desktop integration: MIME types, opening files, menu entries, fonts (a CJK font so the
  # Chinese interface and drawing texts never show as boxes)
  shared-mime-info xdg-utils desktop-file-utils
  fonts-dejavu-core fonts-noto-cjk
  # Qt's own Chinese texts: the buttons of message boxes, the file and colour dialogs
  qt6-translations-l10n
  # the raster pictures drawings show, in TIFF as often as in PNG or JPEG
  qt6-image-formats-plugins
  # the faces drawing fonts map to: single-stroke lettering for shape fonts, the
  # metric-compatible faces of Arial, Times New Roman and Courier New, a Kaiti face
  fonts-osifont fonts-liberation2 fonts-arphic-ukai
)
if [ "${1:-}" != viewer ]; then
  packages+=(
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libdxflib-dev python3-ezdxf
    # checking the installed desktop files, and the Debian package (cpack finds the
    # programs with file and their libraries' packages with dpkg-shlibdeps)
    appstream dpkg-dev file
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
