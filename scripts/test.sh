#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets, and runs every test twice: once in
# the normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer; then the tests
# that meet other threads a third time, under ThreadSanitizer; last, each fuzz target for a few
# seconds. ctest runs every test case as a process of its own, one per core at a time. Warnings
# are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERBOLUNE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The build types the other builds here do not use compile too, one with each compiler: the
# code only, without the assets.
for build in "g++ Release" "clang++ MinSizeRel"; do
  read -r compiler type <<<"$build"
  CXX=$compiler cmake -S . -B "build-$type" -DCMAKE_BUILD_TYPE="$type" -DVERBOLUNE_WERROR=ON \
      -DVERBOLUNE_BUILD_ASSETS=OFF >/dev/null
  cmake --build "build-$type" -j "$jobs"
done

# The sanitizer build reads the assets the normal build made.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVERBOLUNE_WERROR=ON -DVERBOLUNE_SANITIZE=ON \
      -DVERBOLUNE_BUILD_ASSETS=OFF -DVERBOLUNE_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-asan -j "$jobs" --target verbolune_tests verbolune_faults verbolune_x11_tests verbolune_render_checks
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
(cd build-asan && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVERBOLUNE_WERROR=ON -DVERBOLUNE_TSAN=ON \
      -DVERBOLUNE_BUILD_ASSETS=OFF -DVERBOLUNE_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-tsan -j "$jobs" --target verbolune_tests
(cd build-tsan && ctest --output-on-failure -j "$jobs")

bash scripts/fuzz.sh
