#!/usr/bin/env bash
# Fuzzes the file readers: builds the fuzz drivers (fuzz/, one per reader) with AddressSanitizer
# and UndefinedBehaviorSanitizer, lets each write its seeds with the program's own writers and
# then reads mutations of them, for a given time or a given number of mutations of each seed.
# An input that crashes a reader, makes a sanitizer report or takes more than 30 s of CPU time
# (or waits longer than 300 s) is kept in the build folder's findings/<driver>/; once its reader
# is mended, put it into fuzz/corpus/<driver>/, whose inputs every test run replays.
#
#   bash scripts/fuzz.sh [-t SECONDS | -m MUTATIONS] [-e libfuzzer|own] [-g] [-j JOBS] [REGEX]
#
#   -t  seconds of fuzzing for each driver (default 60)
#   -m  mutations of each seed instead (the check before a release: -m 10000)
#   -e  the engine: libFuzzer under clang (the default; clang and its runtime are installed
#       when missing and possible) or our own mutation runner built with the default compiler
#   -g  the drivers of the windows' readers too (their build includes the GUI libraries)
#   -j  drivers fuzzed side by side (default 3)
#   REGEX  only the drivers whose names match (as "spectrum|contour")
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

seconds=60 mutations="" engine="" gui=OFF jobs=3
while getopts "t:m:e:gj:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    m) mutations=$OPTARG ;;
    e) engine=$OPTARG ;;
    g) gui=ON ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,19p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
only="${1:-.}"

# libFuzzer needs clang and its runtime (Debian: clang, libclang-rt-14-dev).
has_libfuzzer() {
  command -v clang++ >/dev/null && [ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]
}
if [ -z "$engine" ] || [ "$engine" = libfuzzer ]; then
  if ! has_libfuzzer; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
      clang libclang-rt-14-dev >/dev/null 2>&1 || true
  fi
  if has_libfuzzer; then
    engine=libfuzzer
  elif [ "$engine" = libfuzzer ]; then
    echo "libFuzzer is not available (clang and libclang-rt-14-dev)" >&2
    exit 1
  else
    echo "libFuzzer is not available: our own mutation runner is used" >&2
    engine=own
  fi
fi

build_name="build-fuzz-$engine"
[ "$gui" = ON ] && build_name+="-gui"
build="$root/$build_name"
configuration=(-DORSO_SANITIZE=ON -DORSO_BUILD_TESTS=OFF -DORSO_BUILD_BENCHMARKS=OFF "-DORSO_BUILD_GUI=$gui")
if [ "$engine" = libfuzzer ]; then
  configuration+=(-DORSO_FUZZ_ENGINE=libFuzzer -DCMAKE_CXX_COMPILER=clang++)
else
  configuration+=(-DORSO_FUZZ_ENGINE=own)
fi
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${configuration[@]}" >/dev/null
cmake --build "$build" --parallel "${ORSO_BUILD_JOBS:-$(nproc)}" --target fuzzers

export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS="print_stacktrace=1"
findings="$build/findings"
mapfile -t drivers < <(find "$build/fuzz" -path "$build/fuzz/seeds" -prune -o -type f -executable \
                         -name 'fuzz_*' -print | sort | grep -E "/fuzz_[^/]*($only)[^/]*$" || true)
[ ${#drivers[@]} -gt 0 ] || { echo "no driver matches \"$only\"" >&2; exit 2; }

# One driver: its seeds, then the mutations; its output goes to findings/<driver>/log.
fuzz_one() {
  local driver=$1 name out seeds corpus
  name=$(basename "$driver")
  out="$findings/$name"
  seeds="$build/fuzz/seeds/$name"
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$out" "$seeds"
  ORSO_FUZZ_SEEDS="$seeds" "$driver" >"$out/log" 2>&1
  local inputs=("$seeds")
  [ -d "$corpus" ] && inputs+=("$corpus")
  # Each input may take 30 s of CPU time (the drivers' own limit, ORSO_FUZZ_CPU_SECONDS): they
  # read an input in every form and search it under the sanitizers and the coverage
  # instrumentation; the slowest inputs of the corpus, sparse two-dimensional spectra of
  # millions of cells, take about 9 s of CPU there. CPU time, not wall-clock time: a machine
  # loaded several times over stretches those 9 s to 40 s and more. The engines' wall-clock
  # -timeout only catches an input that waits instead of computing.
  export ORSO_FUZZ_CPU_SECONDS=30
  local common=(-timeout=300 -rss_limit_mb=2048 "-artifact_prefix=$out/")
  local status=0
  if [ -n "$mutations" ] && [ "$engine" = libfuzzer ]; then
    # libFuzzer counts runs in all: each seed is fuzzed on its own for its share.
    for seed in "$seeds"/* ; do
      local work="$out/work-$(basename "$seed")"
      rm -rf "$work" && mkdir -p "$work" && cp "$seed" "$work/"
      "$driver" "${common[@]}" "-runs=$mutations" "$work" >>"$out/log" 2>&1 || status=$?
      rm -rf "$work"
    done
  elif [ -n "$mutations" ]; then
    "$driver" "${common[@]}" "-mutations_per_seed=$mutations" "${inputs[@]}" >>"$out/log" 2>&1 || status=$?
  elif [ "$engine" = libfuzzer ]; then
    mkdir -p "$out/corpus"
    "$driver" "${common[@]}" "-max_total_time=$seconds" "$out/corpus" "${inputs[@]}" >>"$out/log" 2>&1 || status=$?
  else
    "$driver" "${common[@]}" "-max_total_time=$seconds" "${inputs[@]}" >>"$out/log" 2>&1 || status=$?
  fi
  if [ $status -eq 0 ]; then echo "$name: no fault"; else echo "$name: FAULT (see $out)"; fi
}
export -f fuzz_one
export build findings root mutations seconds engine
rm -rf "$findings"
printf '%s\n' "${drivers[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

found=$(find "$findings" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | sort)
if [ -n "$found" ]; then
  echo "Inputs that broke a reader:"
  echo "$found"
  exit 1
fi
echo "${#drivers[@]} readers fuzzed ($engine) without a fault."
