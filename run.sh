#!/usr/bin/env bash
# Builds Fieldbook and runs it on the bundled sample library.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIELDBOOK_BUILD_TESTS=OFF -DFIELDBOOK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release
exec build/release/app/cli/fieldbook-cli outline "$@"
