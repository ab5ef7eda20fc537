#!/usr/bin/env bash
# Builds Fieldbook with the address and undefined-behaviour sanitizers and
# runs every test, among them each fuzz target over its corpus (the fuzz
# targets are built by clang in build/fuzz first, and the engine by clang in
# Release in build/clang).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/fuzz-build.sh
scripts/clang-build.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIELDBOOK_SANITIZE=ON -DFIELDBOOK_BUILD_BENCH=OFF \
  -DFIELDBOOK_FUZZ_BUILD="$PWD/build/fuzz/fuzz" >/dev/null
cmake --build build/test
cd build/test
# Tests run in a known locale and never need a display.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" "$@"
