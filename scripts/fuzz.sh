#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (about a minute in all).
# Exits non-zero when a target finds a crash, a sanitizer report or a leak.
#   PARVEL_FUZZ_SECONDS  seconds per target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${PARVEL_FUZZ_SECONDS:-30}
targets=(records links)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

for name in "${targets[@]}"; do
  # New inputs go to a working corpus in the build tree; the seeds in the repository stay as they are.
  work="build/fuzz/corpus-$name"
  mkdir -p "$work" "build/fuzz/artifacts"
  echo "fuzzing $name for ${seconds}s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=1 "$work" "fuzz/corpus/$name"
done
