#!/usr/bin/env bash
# Installs every package the build, the tests, the benchmarks and the fuzzers need (Debian 12).
# Idempotent: only missing packages are installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config git
  juce-modules-source
  libgtest-dev libbenchmark-dev
  xvfb xauth
  libxcomposite-dev libpng-dev # screenshots of hosted editors, straight from the X server
  locales # the locale sources: a test compiles a decimal-comma locale from them
  fonts-lato
  dpf-source
  zam-plugins
  clang libclang-rt-14-dev # the libFuzzer programs (scripts/fuzz.sh)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
