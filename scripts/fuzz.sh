#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang under the sanitizers and runs each in turn, for 3
# seconds unless libFuzzer options say otherwise (scripts/fuzz.sh -runs=1000000). A crash stops
# the script; its input is in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(-max_total_time=3)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERBOLUNE_FUZZ=ON -DVERBOLUNE_WERROR=ON \
      -DVERBOLUNE_BUILD_ASSETS=OFF >/dev/null
targets=(xml atlas word_list opponents utf8 stanzas png ogg)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
  seeds=(fuzz/corpus/"$target")
  case "$target" in xml|word_list|opponents|stanzas) seeds+=(data) ;; esac
  mkdir -p build-fuzz/corpus/"$target"
  echo "fuzz_$target: ${options[*]}"
  # The first folder collects what the run finds; the seeds are only read.
  build-fuzz/fuzz_"$target" "${options[@]}" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/crashes/"$target"- -print_final_stats=1 \
    build-fuzz/corpus/"$target" "${seeds[@]}" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::|Done|==|SUMMARY|.*ERROR|.*Sanitizer|.*runtime error)" || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz_$target found a fault"; exit 1; }
done
