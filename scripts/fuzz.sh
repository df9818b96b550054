#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for SECONDS (60 unless given), seeded from the real users' files beside the project
# and the golden files. Exits non-zero on the first finding; its input is kept in
# build-fuzz/findings/ and belongs in tests/fuzz_regressions/TARGET/ once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

./scripts/install-deps.sh clang libclang-rt-14-dev

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DMIRQUET_FUZZ=ON -DMIRQUET_SANITIZE=ON -DMIRQUET_GUI=OFF -DMIRQUET_TESTS=OFF \
    -DMIRQUET_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target format_fuzzer restore_fuzzer check_fuzzer

# The seeds: the first byte of each chooses the file's form, so each file goes in as 8-bit.
seeds="$build/seeds"
rm -rf "$seeds" && mkdir -p "$seeds"
index=0
for file in ../shared/corpus/real/*.ini ../shared/corpus/real/*.bar tests/golden/*/*.in \
    tests/golden/*/*.out tests/fuzz_regressions/*/*; do
    [ -f "$file" ] || continue
    index=$((index + 1))
    { printf '\0'; cat "$file"; } > "$seeds/seed-$index"
done
echo "Seeds: $index files"

mkdir -p "$build/findings"
for target in format restore check; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "Fuzzing $target for $seconds s"
    "$build/fuzz/${target}_fuzzer" "$corpus" "$seeds" -max_total_time="$seconds" \
        -max_len=65536 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" 2>&1 |
        grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|Done|INFO: seed|==[0-9]+==|SUMMARY|.*ERROR)" || true
    if ls "$build/findings/$target-"* > /dev/null 2>&1; then
        echo "Fuzzing $target found a failing input: $(ls "$build/findings/$target-"*)" >&2
        exit 1
    fi
done
echo "Fuzzing found nothing."
