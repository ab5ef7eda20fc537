#!/usr/bin/env bash
# Compiles the engine with clang in Release in build/clang, so that the code
# and its warning options stay good for both compilers (the test build is
# GCC's, the fuzz build clang's at -O1 with sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DFIELDBOOK_BUILD_UI=OFF -DFIELDBOOK_BUILD_TESTS=OFF -DFIELDBOOK_BUILD_BENCH=OFF >/dev/null
cmake --build build/clang --target fb_base fb_value fb_expr fb_library fb_calc fb_richtext fb_search fb_tape
