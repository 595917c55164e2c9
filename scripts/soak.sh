#!/usr/bin/env bash
# The random shopper's long run: 50,000 steps (or $1) over the Android phone, iPhone 4 and iPad
# profiles with seeds from the clock (or PARVEL_SHOPPER_SOAK_SEED), printing steps per second,
# the invariant checks made, resident memory every 5,000 steps and every failure with its seed.
#   ./scripts/soak.sh            # 50,000 steps
#   ./scripts/soak.sh 6000       # a shorter run
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export PARVEL_SHOPPER_SOAK_STEPS=${1:-50000}
export PARVEL_TEST_OUTPUT=${PARVEL_TEST_OUTPUT:-$PWD/build/default/test-output}

cmake --preset default >/dev/null
cmake --build build/default -j "$(nproc)" --target test_e2e
set +e
build/default/tests/test_e2e --gtest_filter='RandomShopperSoak.*' 2>&1 | grep --line-buffered -E '^(soak:|\[  (FAILED|PASSED|SKIPPED))|Failure'
exit "${PIPESTATUS[0]}"
