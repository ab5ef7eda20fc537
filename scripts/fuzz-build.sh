#!/usr/bin/env bash
# Configures and builds the fuzz targets (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) in build/fuzz. Used by test.sh and fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/fuzz -G Ninja -DFIELDBOOK_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz
