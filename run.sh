#!/usr/bin/env bash
# Installs what Vellumora needs (Debian 12), builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLUMORA_BUILD_TESTS=OFF
cmake --build build-app -j"$(nproc)"
exec build-app/program/vellumora "$@"
