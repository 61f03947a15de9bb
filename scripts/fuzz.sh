#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for SECONDS (default 60)
# from a copy of its seed corpus, so the repository's seeds stay as they are. Exits non-zero
# when a target finds a crash, a leak or undefined behaviour; the input is kept beside the log.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBRISKLANE_FUZZ=ON -DBRISKLANE_BUILD_TESTS=OFF -DBRISKLANE_BUILD_BENCH=OFF \
  -DBRISKLANE_WERROR=ON >/dev/null
cmake --build "$build" --target fuzzers

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$work/$name"
  cp -r "$seeds". "$work/$name/"
  if "$build/fuzz/fuzz_$name" "$work/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/$name-" >"$build/fuzz/$name.log" 2>&1; then
    echo "ok: $name, $(grep -o 'number_of_executed_units: [0-9]*' "$build/fuzz/$name.log" | cut -d' ' -f2) runs in ${seconds} s"
  else
    echo "FAIL: $name (log: $build/fuzz/$name.log)" >&2
    tail -n 40 "$build/fuzz/$name.log" >&2
    status=1
  fi
done
exit "$status"
