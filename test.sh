#!/usr/bin/env bash
# Installs what is missing (the test and packaging tools too), builds the game
# and its tests with the sanitizers, and runs the whole test suite through
# CTest, the checks of the installed files and of the Debian package included.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" --test
# The test build uses Clang with line tables only (-g1): a clean build in a
# third of GCC's time, and the sanitizers' reports keep their files and lines.
# The game that ./run.sh and the Debian package build stays GCC's, and the
# package test builds it with GCC.
build="$here/build-test"
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build" # made with another compiler: CMake cannot switch in place
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DTARVELO_TESTS=ON -DTARVELO_SANITIZE=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan-qt.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j 2 "$@"
