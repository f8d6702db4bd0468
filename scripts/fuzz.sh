#!/usr/bin/env bash
# Installs the dependencies, builds one libFuzzer program with clang (everything instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/, and runs it from its seed corpus.
# The first argument names the target: StrictXml, HostState, PresetFile, SettingsFile or
# NumberText; further arguments go to libFuzzer, for example
#   bash scripts/fuzz.sh StrictXml -max_total_time=900 -jobs=2 -workers=2
# New inputs go to build-fuzz/corpus/<target>, crash inputs to build-fuzz/; the committed seeds in
# fuzz/corpus/ stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?"name a target: StrictXml, HostState, PresetFile, SettingsFile or NumberText"}
shift

case "$target" in
  StrictXml) seeds=strict-xml ;;
  HostState) seeds=host-state ;;
  PresetFile) seeds=preset-file ;;
  SettingsFile) seeds=settings-file ;;
  NumberText) seeds=number-text ;;
  *) echo "unknown target $target" >&2; exit 1 ;;
esac

bash scripts/install-deps.sh

build=${ZELTO_FUZZ_BUILD_DIR:-build-fuzz}
project=$(pwd)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELTO_BUILD_FUZZERS=ON -DZELTO_BUILD_TESTS=OFF -DZELTO_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "ZeltoFuzz$target"

mkdir -p "$build/corpus/$target"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
"./fuzz/ZeltoFuzz$target" "corpus/$target" "$project/fuzz/corpus/$seeds" "$@"
