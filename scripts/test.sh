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
# The libFuzzer targets, in a clang build of their own; each runs for a minute while the tests
# run, at low priority so that the tests keep the cores they need.
"$root/scripts/fuzz.sh" --build-only

# Tests run with their own data, config and keyring folders, removed afterwards, so they
# never touch the user's till. The tests that use the real credential store need a session
# bus and an unlocked Secret Service; both live only as long as this run.
# Printing goes to a CUPS scheduler of the run's own, never to the machine's printers (the
# tests that need queues start their own beside it). Its folder is not inside the sandbox:
# the spooler's backends run as their own user and must reach it.
# Every service test runs a second time on PostgreSQL, in a cluster of the run's own, reached
# through a socket in its folder.
sandbox="$(mktemp -d)"
cups="$(mktemp -d)"
postgres="$(mktemp -d)"
trap '"$root/tests/support/private-cupsd.sh" stop "$cups"
      "$root/tests/support/private-postgres.sh" stop "$postgres"
      rm -rf "$sandbox" "$cups" "$postgres"' EXIT
"$root/tests/support/private-cupsd.sh" start "$cups"
"$root/tests/support/private-postgres.sh" start "$postgres"
export CUPS_SERVER="$cups/cups.sock"
export BRISKLANE_TEST_POSTGRES_HOST="$postgres"
export XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
nice -n 10 "$root/scripts/fuzz.sh" --run-only 60 >"$build/fuzz.log" 2>&1 &
fuzzing=$!
tests=0
dbus-run-session -- bash -c '
  echo -n brisklane-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  # The daemon creates its login collection a moment after it starts.
  for _ in $(seq 50); do
    echo -n ready | secret-tool store --label=probe brisklane probe 2>/dev/null && break
    sleep 0.1
  done
  cd "$0" && ctest --output-on-failure --timeout 300 -j2
' "$build" || tests=$?
fuzzed=0
wait "$fuzzing" || fuzzed=$?
cat "$build/fuzz.log"
exit $((tests != 0 || fuzzed != 0))
