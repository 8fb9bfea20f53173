#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with CTest.
#   scripts/test.sh [extra ctest arguments, e.g. -R Swf]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh --deps
build_dir="${BUILD_DIR:-build-debug}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOVELLE_UNITY_BUILD=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" "$@"
