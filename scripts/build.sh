#!/usr/bin/env bash
# Configures and builds one build tree, all of it or the targets named after "--":
#   scripts/build.sh DIR BUILD_TYPE [cmake args...] [-- targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1 type=$2
shift 2
options=() targets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
[ $# -gt 0 ] && shift && targets=("$@")
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$root/$dir" --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$root/$dir" --parallel "$(nproc)"
fi
