#!/usr/bin/env bash
# Builds Fieldbook with the address and undefined-behaviour sanitizers and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIELDBOOK_SANITIZE=ON -DFIELDBOOK_BUILD_BENCH=OFF >/dev/null
cmake --build build/test
cd build/test
# Tests run in a known locale and never need a display.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" "$@"
