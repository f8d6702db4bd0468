#!/usr/bin/env bash
# Installs the dependencies, builds everything (modules, tests, benchmarks) and runs every test;
# then builds the tests and the modules they load again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them once more. Tests that open windows run under a
# virtual X display. ZELTO_SKIP_SANITIZERS=1 skips the second build, for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${ZELTO_TEST_BUILD_DIR:-build-tests}
sanitizerBuild=${ZELTO_SANITIZER_BUILD_DIR:-build-sanitizers}
jobs=$(nproc)
project=$(pwd)

# Every test gets a temporary HOME of its own; this one only guards what runs around them. The
# builds keep the real HOME, where ccache keeps its cache.
testHome=$(mktemp -d)
trap 'rm -rf "$testHome"' EXIT

run_tests() # build-folder
{
    HOME="$testHome" xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --timeout 600
}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$jobs"
run_tests "$build"

if [ "${ZELTO_SKIP_SANITIZERS:-0}" = "1" ]; then
    echo "sanitizer build skipped (ZELTO_SKIP_SANITIZERS=1)"
    exit 0
fi

cmake -S . -B "$sanitizerBuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_SANITIZE=ON -DZELTO_BUILD_BENCHMARKS=OFF
cmake --build "$sanitizerBuild" --parallel "$jobs"

export UBSAN_OPTIONS="print_stacktrace=1:suppressions=$project/tests/sanitizers/ubsan.supp"
export ASAN_OPTIONS="detect_leaks=1"

# LeakSanitizer needs to stop the process's threads, which some sandboxes forbid; there it
# cannot run at all, and only the leak check is left out.
if ! HOME="$testHome" "$sanitizerBuild/tests/ZeltoTests" --gtest_filter='UiScale.*' > /dev/null 2> "$testHome/leak-probe.txt" \
    && grep -q "LeakSanitizer has encountered a fatal error" "$testHome/leak-probe.txt"; then
    echo "LeakSanitizer cannot run here; the sanitizer run goes on without the leak check"
    export ASAN_OPTIONS="detect_leaks=0"
fi

run_tests "$sanitizerBuild"
