#!/usr/bin/env bash
# Builds the two Debian packages, brisklane (the till with its own service) and brisklane-server
# (the service alone, run by systemd), with CPack, into dist/.
#   scripts/package.sh                 a Release build of its own in build/package, for a release
#   scripts/package.sh --build DIR     packages a tree that is already built, without compiling
#                                      it again (the tests package the tree they ran on)
#   --out DIR                          where the .deb files go instead of dist/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

build=""
out="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"
if [ -z "$build" ]; then
  build="$root/build/package"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRISKLANE_BUILD_TESTS=OFF -DBRISKLANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build"
fi

# The packages take the modes of the staged files and folders: Debian wants 0755 and 0644
# whatever the caller's umask.
umask 022
staging="$build/cpack"
rm -rf "$staging"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$staging" >/dev/null
mkdir -p "$out"
# Only this build's packages stay beside each other, so that the check finds one of each.
rm -f "$out"/brisklane_*.deb "$out"/brisklane-server_*.deb
for deb in "$staging"/*.deb; do
  cp "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
