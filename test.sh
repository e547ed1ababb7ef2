#!/usr/bin/env bash
# Installs what is missing (the test and packaging tools too), builds the game
# and its tests with the sanitizers, and runs the whole test suite through
# CTest, the checks of the installed files and of the Debian package included.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" --test
# Line tables only (-g1): the sanitizers' reports and a debugger's backtraces
# keep their files and lines, and the build skips the variables' descriptions,
# a quarter of each test file's compile time.
cmake -S "$here" -B "$here/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTARVELO_TESTS=ON -DTARVELO_SANITIZE=ON >/dev/null
cmake --build "$here/build-test"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$here/build-test" --output-on-failure -j 2 "$@"
