#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for SECONDS (default 60)
# from a copy of its seed corpus, so the repository's seeds stay as they are, with its
# dictionary (fuzz/<name>.dict) when it has one. Exits non-zero when a target finds a crash, a
# leak, undefined behaviour or an input that hangs; the input is kept beside the log.
#   scripts/fuzz.sh [--build-only | --run-only] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
steps=(build run)
case "${1:-}" in
  --build-only) steps=(build); shift ;;
  --run-only) steps=(run); shift ;;
esac
seconds="${1:-60}"

if [[ " ${steps[*]} " == *" build "* ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DBRISKLANE_FUZZ=ON -DBRISKLANE_BUILD_TESTS=OFF -DBRISKLANE_BUILD_BENCH=OFF \
    -DBRISKLANE_WERROR=ON >/dev/null
  cmake --build "$build" --target fuzzers
fi
[[ " ${steps[*]} " == *" run "* ]] || exit 0

# The system libraries' leaks that the tests already accept.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$work/$name"
  cp -r "$seeds". "$work/$name/"
  options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
           -artifact_prefix="$build/fuzz/$name-")
  if [[ -f "$root/fuzz/$name.dict" ]]; then
    options+=(-dict="$root/fuzz/$name.dict")
  fi
  # The service's own threads (the WAL checkpointer) allocate while an input runs, which the
  # per-input leak check takes for leaks; the service's tests check its leaks at exit instead.
  if [[ "$name" == routes ]]; then
    options+=(-detect_leaks=0)
  fi
  if "$build/fuzz/fuzz_$name" "$work/$name" "${options[@]}" >"$build/fuzz/$name.log" 2>&1; then
    echo "ok: $name, $(grep -o 'number_of_executed_units: [0-9]*' "$build/fuzz/$name.log" |
      cut -d' ' -f2) runs in ${seconds} s"
  else
    echo "FAIL: $name (log: $build/fuzz/$name.log)" >&2
    tail -n 40 "$build/fuzz/$name.log" >&2
    status=1
  fi
done
exit "$status"
