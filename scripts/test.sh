#!/usr/bin/env bash
# Installs the dependencies, builds everything (modules, tests, benchmarks) and runs every test.
# Tests that open windows run under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${ZELTO_TEST_BUILD_DIR:-build-tests}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$jobs"

# Every test gets a temporary HOME of its own; this one only guards what runs around them.
export HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT

xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
