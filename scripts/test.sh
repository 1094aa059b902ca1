#!/usr/bin/env bash
# Builds ORSO++ and runs every test (GUI tests offscreen when there is no display). Then the
# calculation core and its tests are built once more with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan and run there: any invalid memory access, leak or
# undefined behaviour fails the test that causes it. Extra arguments go to both CTest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" "$@"

ORSO_BUILD_DIR=build-asan bash "$root/scripts/build.sh" \
  -DORSO_SANITIZE=ON -DORSO_BUILD_GUI=OFF -DORSO_BUILD_BENCHMARKS=OFF
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" "$@"
