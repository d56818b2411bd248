#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Quick when everything is present: apt-get runs only for what is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config clang-format git
  # engine libraries
  libbullet-dev librecast-dev libsdl2-dev libimgui-dev libglm-dev nlohmann-json3-dev
  libcurl4-openssl-dev libspdlog-dev libcli11-dev libstb-dev libtweeny-dev fonts-dejavu-core
  libgl-dev libegl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # the maintainers' analytics collector (tools/analytics_collector.py) and its test
  python3
  # running without a screen
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0
)

# `scripts/setup.sh fuzz` adds what the fuzz build needs (scripts/fuzz.sh); the normal build never uses
# clang.
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
if [[ "${1:-}" == "fuzz" ]]; then
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
