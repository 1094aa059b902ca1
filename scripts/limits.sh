#!/usr/bin/env bash
# Measures the figures of the manual's limits page (doc/limits.md): builds the program
# bench/documents/limits (limits_figures) in ./build, runs it on the set-up documents of
# bench/documents/limits/setups in two processes, and prints the table, which it also writes to
# build/limits-figures.txt (build/limits-figures-long.txt for the long runs; -shape0 added to the
# name with --shape 0), and the key of every line of either tier to build/limits-figures-keys.txt.
# Each line is one figure: its key (the run, named after its set-up, changes and nucleus; the
# quantity; the block's place from the stripper), the nucleus, what is measured behind which
# block, the analytical and the Monte Carlo value, their ratio (the difference for a median) with
# the Monte Carlo's statistical error, and the ions it counted. The seeds are fixed: a run gives
# the same numbers every time on the same build. The manual's pages cite the lines by their keys
# (scripts/check_figures.py compares them).
#
#   bash scripts/limits.sh              the quick runs (a few minutes on two cores)
#   bash scripts/limits.sh --long       the long runs on far tails (about half an hour of one core)
#   bash scripts/limits.sh --all        both
#   bash scripts/limits.sh tail-800     only the runs whose names begin so (with --long ...)
#   bash scripts/limits.sh --scale 4    four times the events of each run (half the errors)
#   bash scripts/limits.sh --shape 0    both engines with the Gaussian energy straggling
#                                       ("EnerStrag_shape" 0) in place of the set-ups' Moyal shape
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/${ORSO_BUILD_DIR:-build}"
# The program reads the data files of its installation, which orso_data builds beside it.
ORSO_BUILD_TARGET="limits_figures orso_data" bash "$root/scripts/build.sh" -DORSO_BUILD_BENCHMARKS=ON >&2

name="limits-figures"
previous=""
for argument in "$@"; do
  case "$argument" in --long | --all) name="$name-${argument#--}" ;; esac
  if [ "$previous" = "--shape" ]; then name="$name-shape$argument"; fi
  previous="$argument"
done
output="$build/$name.txt"
# The key of every line of either tier, by which the manual's pages cite the lines
# (scripts/check_figures.py).
"$build/bench/limits_figures" --list > "$build/limits-figures-keys.txt"
parts=2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
started=$SECONDS
pids=()
for part in $(seq "$parts"); do
  "$build/bench/limits_figures" "$root/bench/documents/limits/setups" --part "$part/$parts" "$@" \
    > "$work/$part.txt" 2> "$work/$part.log" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
# The shares' lines in the table's order: each begins with its run's number.
sort -s -n -k1,1 "$work"/[0-9]*.txt | cut -d' ' -f2- > "$output"
cat "$output"
cat "$work"/*.log | grep -v ' s$' >&2 || true
echo "== $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s; the table is in $output" >&2
exit "$status"
