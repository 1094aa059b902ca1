#!/usr/bin/env bash
# Builds ORSO++ (the program and the data it reads, not the tests) and starts it; an optional
# argument is the file to open (*.zad, *.lcn, ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORSO_BUILD_TARGET=orso bash "$root/scripts/build.sh" >&2
exec "$root/build/orso" "$@"
