#!/usr/bin/env bash
# Speed of the Pac-Man board: builds the benchmark program, which runs the synthetic
# "puckman" set for 60 emulated seconds unthrottled with "-video none -nosound", and
# prints the ratio of emulated to wall time ("x_real_time").
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake --build "$build" -j 4 --target kivo bench_kivo_bench >/dev/null
"$build/tests/bench_kivo_bench" --benchmark_filter=BM_PacmanSixtySeconds "$@"
