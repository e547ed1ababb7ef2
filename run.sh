#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=OFF >/dev/null
cmake --build "$here/build" --target tarvelo
exec "$here/build/tarvelo"
