#!/usr/bin/env bash
# Installs the build tree into PREFIX and checks it as a desktop would find it: every file in
# its place and nothing else, the menu entry and the software centres' description through
# their validators (each skipped, saying so, where absent), the drawing types known, the
# program named as the default for drawings once set so, and the installed thumbnailer at
# work on a DXF and a DWG drawing.
#   check_install.sh BUILD_DIR PREFIX SOURCE_DIR APP_ID
set -euo pipefail
build=$1 prefix=$2 source=$3 id=$4
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

expected=(
  bin/tessvane bin/tessvane-preview bin/tessvane-render bin/tessvane-thumbnailer
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/mime/packages/tessvane.xml share/thumbnailers/tessvane.thumbnailer
  share/tessvane/docs/home.css share/tessvane/docs/home.htm share/tessvane/docs/home.zh_CN.htm
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) \
          <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort); then
  fail "the installed files differ from the expected ones (< expected, > installed)"
fi

validate() {
  local tool=$1
  shift
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
  elif ! "$tool" "$@"; then
    fail "$tool $*"
  fi
}
validate desktop-file-validate "$prefix/share/applications/$id.desktop"
validate appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# The program's MIME package declares the drawing types by itself, for systems that lack them;
# merged with the system's packages, every type the menu entry and the thumbnailer name is
# known. (update-mime-database reports a package it cannot read, but does not fail.)
mime_database() {
  local folder=$1
  shift
  mkdir -p "$folder/packages"
  cp "$@" "$folder/packages/"
  if update-mime-database "$folder" 2>&1 | grep -i 'fail\|error'; then
    fail "update-mime-database refuses a MIME package"
  fi
}
if command -v update-mime-database >/dev/null; then
  mime_database "$work/own" "$prefix/share/mime/packages/tessvane.xml"
  for type in image/vnd.dwg image/vnd.dxf; do
    [ -f "$work/own/$type.xml" ] || fail "the MIME package does not declare $type"
  done
  mime_database "$work/merged" /usr/share/mime/packages/*.xml "$prefix/share/mime/packages/tessvane.xml"
  for entry in "$prefix/share/applications/$id.desktop" "$prefix/share/thumbnailers/tessvane.thumbnailer"; do
    types=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' ')
    [ -n "$types" ] || fail "$entry names no MIME type"
    for type in $types; do
      [ -f "$work/merged/$type.xml" ] || fail "$entry names $type, which no MIME package declares"
    done
  done
else
  echo "skipped: update-mime-database is not installed"
fi
grep -qx 'Exec=tessvane-thumbnailer -s %s %i %o' "$prefix/share/thumbnailers/tessvane.thumbnailer" ||
  fail "unexpected Exec line in tessvane.thumbnailer"

if command -v xdg-mime >/dev/null; then
  default=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
    XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" sh -c \
    "xdg-mime default '$id.desktop' image/vnd.dwg image/vnd.dxf && xdg-mime query default image/vnd.dwg")
  [ "$default" = "$id.desktop" ] || fail "xdg-mime names '$default' as the default for DWG drawings"
else
  echo "skipped: xdg-mime is not installed"
fi

# The installed thumbnailer on a DXF drawing and on a DWG drawing without a preview: both are
# drawn into a PNG picture.
for drawing in "$source/samples/floor-plan.dxf" "$source/tests/fuzz/inputs/dwg/line.dwg"; do
  out="$work/$(basename "$drawing").png"
  if ! "$prefix/bin/tessvane-thumbnailer" -s 128 "$drawing" "$out"; then
    fail "the installed thumbnailer made no thumbnail of $drawing"
  elif [ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
    fail "the thumbnail of $drawing is not a PNG picture"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "installation in $prefix checked"
