#!/usr/bin/env bash
# Installs the dependencies, builds the benchmark in Release and runs it. Arguments go to the benchmark, for example
#   bash scripts/bench.sh --benchmark_filter='Voice/4x/24dB' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${ZELTO_BENCH_BUILD_DIR:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_BUILD_TESTS=OFF -DZELTO_BUILD_BENCHMARKS=ON
cmake --build "$build" --target ZeltoBench

"$build/bench/ZeltoBench" "$@"
