#!/usr/bin/env bash
# Builds ORSO++ and runs every test (GUI tests offscreen when there is no display). Then the
# calculation core is built once more with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan, with the tests of what reads and writes files (database tables, settings and
# option files, set-up documents, cross-section lists, separator files, spectrum files) and the
# fuzz drivers of the readers, whose tests replay the inputs that once broke a reader
# (fuzz/corpus); those run there: any invalid memory access, leak or undefined behaviour fails
# the test that causes it. The other tests stay out of that pass to keep the whole run short.
# Extra arguments go to both CTest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A compiler warning fails the build, so none comes back unseen.
bash "$root/scripts/build.sh" -DORSO_WARNINGS_AS_ERRORS=ON
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" "$@"

# --- Windows under a window manager ----------------------------------------------------------
# Offscreen there are no frames, no stacking and no focus: whether a new window comes up in
# front and active with its title bar on the screen, also from a modal dialog, is tested on a
# virtual display (Xvfb) under openbox. Those tests carry the label "window-manager" and skip
# in the run above.
wm_display=90
while [ -e "/tmp/.X11-unix/X$wm_display" ] || [ -e "/tmp/.X$wm_display-lock" ]; do wm_display=$((wm_display + 1)); done
Xvfb ":$wm_display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
wm_xvfb=$!
trap 'kill "${wm_openbox:-}" "$wm_xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$wm_display" ] && break; sleep 0.1; done
DISPLAY=":$wm_display" openbox >/dev/null 2>&1 &
wm_openbox=$!
DISPLAY=":$wm_display" QT_QPA_PLATFORM=xcb ORSO_WINDOW_MANAGER_TESTS=1 \
  ctest --test-dir "$root/build" --output-on-failure -L window-manager "$@"
kill "$wm_openbox" "$wm_xvfb" 2>/dev/null || true
wait "$wm_openbox" "$wm_xvfb" 2>/dev/null || true
trap - EXIT

sanitized_tests="platform/dbf;platform/win;settings;models;separator;documents/options"
sanitized_tests+=";documents/setup;documents/setupsections;documents/blocksections"
sanitized_tests+=";documents/oldformat;documents/startup;documents/spectra"
ORSO_BUILD_DIR=build-asan bash "$root/scripts/build.sh" -DORSO_SANITIZE=ON -DORSO_BUILD_GUI=OFF \
  -DORSO_BUILD_BENCHMARKS=OFF "-DORSO_TEST_FOLDERS=$sanitized_tests"
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" "$@"

# --- The windows under the sanitizers ----------------------------------------------------------
# The started application with its windows open (physical calculator, block tiles, scheme, an
# editor of the line's blocks, a running Monte Carlo plot) while a document, a configuration,
# appended blocks, a reversal, an import or a deleted block changes the line, and started on bad
# documents (tests/app/linereplacement): built once more with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan-gui, only that test program and the data it reads,
# so that the calculation core comes from the compiler cache of the pass above. A window that
# reads a block after it left the line fails its test there.
ORSO_BUILD_DIR=build-asan-gui ORSO_BUILD_TARGET="test_app_line_replacement orso_data" \
  bash "$root/scripts/build.sh" -DORSO_SANITIZE=ON -DORSO_BUILD_BENCHMARKS=OFF -DORSO_BUILD_FUZZERS=OFF \
  -DORSO_TEST_FOLDERS=app/linereplacement
ctest --test-dir "$root/build-asan-gui" --output-on-failure --parallel "$(nproc)" "$@"
