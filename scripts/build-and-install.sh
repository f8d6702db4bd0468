#!/usr/bin/env bash
# Installs the build dependencies, builds both plug-in modules in Release and installs them
# for the current user (~/.vst3, ~/.clap).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${ZELTO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTO_BUILD_TESTS=OFF -DZELTO_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target Zelto_VST3 $(cmake --build "$build" --target help | grep -q '^Zelto_CLAP:' && echo Zelto_CLAP)

install_bundle() # source destination-folder
{
    mkdir -p "$2"
    rm -rf "$2/$(basename "$1")"
    cp -R "$1" "$2/"
    echo "installed $2/$(basename "$1")"
}

install_bundle "$build/vst3/Zelto_artefacts/Release/VST3/Zelto.vst3" "$HOME/.vst3"

if [ -f "$build/clap/Zelto.clap" ]; then
    install_bundle "$build/clap/Zelto.clap" "$HOME/.clap"
fi
