#!/usr/bin/env bash
# Builds the till and its local service (Release), stages the bundle and starts the till.
# The till starts the service itself on first launch. Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/release"
bundle="$root/build/bundle"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRISKLANE_BUILD_TESTS=OFF -DBRISKLANE_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --target brisklane brisklane-server
cmake --install "$build" --prefix "$bundle" >/dev/null

# Not exec'd: the till then starts as its own process, which is what its timing counts from.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the till under a virtual X server (xvfb-run)."
  xvfb-run -a -s "-screen 0 1366x800x24" "$bundle/bin/brisklane"
else
  "$bundle/bin/brisklane"
fi
