#!/usr/bin/env bash
# Installs what the tests need (Debian 12), builds everything and runs every test: the unit,
# widget and integration tests (CTest, offscreen Qt), then the whole tree built once more with
# clang, then each fuzz harness for a short while.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_test_locale
jobs=$(nproc)

cmake -S . -B build -G Ninja
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

# Every target (program, tests, utilities, benchmarks) builds with clang as with gcc; the fuzz
# build below compiles only the toolkit-free core. Built without optimisation: the build is
# the check.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=None
cmake --build build-clang -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELLUMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
(cd build-fuzz && ctest --output-on-failure -j"$jobs")
