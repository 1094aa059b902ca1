#!/usr/bin/env bash
# Builds ORSO++ and runs every test (GUI tests offscreen when there is no display). Then the
# program is built once more with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan, with the tests of what reads and writes files (database tables, settings and
# option files, set-up documents, recent files and imports, cross-section lists, separator files,
# spectrum files, rays, excitation functions, error-mean tables, peak files), the
# fuzz drivers of the readers, whose tests replay the inputs that once broke a reader
# (fuzz/corpus), the started application's tests of windows whose line changes under them
# (tests/app/linereplacement) and the block editors' tests of the line they put back on Cancel
# (tests/dialogs/blocks/matrix); those run there: any invalid memory access, leak or undefined
# behaviour fails the test that causes it. The other tests stay out of that pass to keep the
# whole run short. Before it, the figures programs measure the figures the manual quotes, and
# every figure a page marks is compared with what they print. Extra arguments go to every CTest
# run.
#
# Built to finish well within CI's time on a two-core machine from an empty compiler cache:
# unity builds with shared precompiled headers and test programs at -Og (cmake/OrsoTargets.cmake),
# one process per test program (or per share of a long one) rather than per test case, no
# benchmark programs but the two figures programs of the manual (the quick runs only), the fuzz
# drivers built and run in the sanitizer pass only, and one sanitizer build at -Og for the
# calculation core, the windows and the tests alike.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# CPU seconds (user and system) of the commands this script has waited for so far: fields 16
# and 17 of the shell's /proc stat line, in clock ticks (the command name before them is cut off,
# as it may hold blanks).
children_cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%d %d\n", $14 / hz, $15 / hz }' "/proc/$$/stat"
}
step_started=$SECONDS
read -r step_user step_system < <(children_cpu_seconds)
# Prints the wall and CPU time of the step that ends, so the CI log shows where time goes on
# any machine.
step_done() {
  local user system wall=$((SECONDS - step_started))
  read -r user system < <(children_cpu_seconds)
  echo "== $1: $((wall / 60)) min $((wall % 60)) s; CPU $(((user - step_user) / 60)) min user," \
       "$(((system - step_system) / 60)) min system"
  step_started=$SECONDS step_user=$user step_system=$system
}

# A compiler warning fails the build, so none comes back unseen. The fuzz drivers are built and
# their tests run in the sanitizer pass below.
bash "$root/scripts/build.sh" -DORSO_WARNINGS_AS_ERRORS=ON -DORSO_BUILD_BENCHMARKS=OFF -DORSO_BUILD_FUZZERS=OFF
step_done "Release build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" "$@"
step_done "Release tests"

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
# The tests begin once openbox manages the display: a window mapped while it is still starting
# can stay unfocused, and the first test then fails.
wm_ready="$(mktemp -u)"
DISPLAY=":$wm_display" openbox --startup "touch $wm_ready" >/dev/null 2>&1 &
wm_openbox=$!
for _ in $(seq 100); do [ -e "$wm_ready" ] && break; sleep 0.1; done
rm -f "$wm_ready"
DISPLAY=":$wm_display" QT_QPA_PLATFORM=xcb ORSO_WINDOW_MANAGER_TESTS=1 \
  ctest --test-dir "$root/build" --output-on-failure -L window-manager "$@"
kill "$wm_openbox" "$wm_xvfb" 2>/dev/null || true
wait "$wm_openbox" "$wm_xvfb" 2>/dev/null || true
trap - EXIT
step_done "Window-manager tests"

# --- The manual's figures ----------------------------------------------------------------------
# Every figure a page of the manual quotes from the figures programs is what they print on this
# build: the quick runs of scripts/limits.sh (those the pages cite with the Gaussian straggling
# shape once more with it) and scripts/models.sh measure their tables, and
# scripts/check_figures.py compares each figure that a page marks with its table's line.
bash "$root/scripts/limits.sh" > /dev/null
shape0_runs="$(python3 "$root/scripts/check_figures.py" "$root" --runs-shape0)"
if [ -n "$shape0_runs" ]; then
  # shellcheck disable=SC2086  # one argument per run
  bash "$root/scripts/limits.sh" --shape 0 $shape0_runs > /dev/null
fi
bash "$root/scripts/models.sh" > /dev/null
python3 "$root/scripts/check_figures.py" "$root"
step_done "Manual's figures"

# --- The sanitizer pass ------------------------------------------------------------------------
# The readers and writers, the fuzz drivers (the windows' readers among them) and the started
# application with its windows open (physical calculator, block tiles, scheme, an editor of the
# line's blocks, a running Monte Carlo plot) while a document, a configuration, appended blocks,
# a reversal, an import or a deleted block changes the line, and started on bad documents.
# A window that reads a block after it left the line fails its test here, and so does an editor
# of any kind of block that writes through a stale pointer while it puts the line back.
sanitized_tests="platform/dbf;platform/win;settings;models;separator;documents/options"
sanitized_tests+=";documents/setup;documents/setupsections;documents/blocksections"
sanitized_tests+=";documents/oldformat;documents/startup;documents/spectra;documents/commands"
sanitized_tests+=";montecarlo;montecarlo/catcher;tools/errormean;plot/pane;tools/utilities/peaksearch"
sanitized_tests+=";app/linereplacement;dialogs/blocks/matrix"
ORSO_BUILD_DIR=build-asan bash "$root/scripts/build.sh" -DORSO_SANITIZE=ON -DORSO_BUILD_BENCHMARKS=OFF \
  "-DORSO_TEST_FOLDERS=$sanitized_tests"
step_done "Sanitizer build"
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" "$@"
step_done "Sanitizer tests"
