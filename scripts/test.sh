#!/usr/bin/env bash
# Installs what is missing, builds everything in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBRISKLANE_SANITIZE=ON -DBRISKLANE_WERROR=ON >/dev/null
cmake --build "$build"

# The tests that use the real credential store need a session bus and an unlocked
# Secret Service; both live only as long as this run.
exec dbus-run-session -- bash -c '
  echo -n brisklane-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  cd "$0" && ctest --output-on-failure --timeout 300 -j2
' "$build"
