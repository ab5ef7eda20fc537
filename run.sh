#!/usr/bin/env bash
# Builds Fieldbook and opens its window on the bundled sample library.
# Arguments go to the program: ./run.sh --size 375x667 --step shot:phone.png
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIELDBOOK_BUILD_TESTS=OFF -DFIELDBOOK_BUILD_BENCH=OFF >/dev/null
# The sample library is built by fieldbook-cli as part of the program's build.
cmake --build "$root/build/release" --target fieldbook fieldbook-cli
# Files named in the arguments are relative to where run.sh was started.
exec "$root/build/release/app/fieldbook/fieldbook" "$@"
