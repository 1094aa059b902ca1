#!/usr/bin/env bash
# Measures the figures of the manual's page on the reaction models (doc/models.md) that the
# models give without a line to transport through: builds the program bench/models/figures
# (models_figures) in ./build, runs it and prints its table, which it also writes to
# build/models-figures.txt. Each line is one figure, in the words and with the digits the page
# quotes: the heaviest compound nuclei (48Ca + 208Pb -> 256No: fission barriers, decay widths,
# the residues of the fusion-evaporation cascade at L = 0 and weighted over L). The models are
# deterministic: a run gives the same lines every time on the same build (a few seconds).
#
#   bash scripts/models.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/${ORSO_BUILD_DIR:-build}"
# The program reads the masses and chart classes the data targets build beside it.
ORSO_BUILD_TARGET="models_figures orso_data" bash "$root/scripts/build.sh" -DORSO_BUILD_BENCHMARKS=ON >&2

output="$build/models-figures.txt"
started=$SECONDS
"$build/bench/models_figures" > "$output"
cat "$output"
echo "== $(( SECONDS - started )) s; the table is in $output" >&2
