#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (default build, then the sanitizer build,
# then a bounded fuzzing run when clang is present). Exits non-zero on any failure.
#   PARVEL_SKIP_ASAN=1  skip the sanitizer build
#   PARVEL_SKIP_FUZZ=1  skip the fuzzing run
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
jobs=$(nproc)

run_preset() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  (cd "build/$preset" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

run_preset default
if [ "${PARVEL_SKIP_ASAN:-0}" != 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_preset asan
fi
if [ "${PARVEL_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null && [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
