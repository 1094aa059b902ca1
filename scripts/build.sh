#!/usr/bin/env bash
# Installs what is missing, then configures and builds ORSO++ in ./build (or in the folder
# ORSO_BUILD_DIR names, relative to the clone); extra arguments go to the configuration.
# ORSO_BUILD_TARGET names the targets to build, separated by spaces (default: everything);
# ORSO_BUILD_JOBS the number of compilers run at once (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/${ORSO_BUILD_DIR:-build}"
bash "$root/scripts/install-deps.sh"

# ccache keyed on paths relative to the clone, so a clone in another folder reuses it.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Precompiled headers are cached too. ccache's check of the included files' times stays on: a
# compilation that reads a file changed after it began (an edit or a merge during a build) is not
# recorded under the file's new text, so no later build takes an object made from older text.
export CCACHE_SLOPPINESS="pch_defines,time_macros"
# GUI tests are listed at build time: without a display they run offscreen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ORSO_BUILD_TYPE:-Release}" "$@"
read -r -a targets <<< "${ORSO_BUILD_TARGET:-}"
cmake --build "$build" --parallel "${ORSO_BUILD_JOBS:-$(nproc)}" ${ORSO_BUILD_TARGET:+--target "${targets[@]}"}
