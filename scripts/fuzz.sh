#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, optimised, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (60 unless given), seeded from the real
# users' files beside the project and the golden files, with the INI tokens of fuzz/ini.dict.
# Exits non-zero on the first finding; its input is kept in build-fuzz/findings/ and belongs in
# tests/fuzz_regressions/TARGET/ once the fault is mended. Prints each target's executions per
# second and the machine's load while it ran (the figure depends on both).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# Faults of these files show in a few kilobytes; larger inputs only make each run slower.
max_len=4096

./scripts/install-deps.sh clang libclang-rt-14-dev

build=build-fuzz
targets=(format restore check merge)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMIRQUET_FUZZ=ON -DMIRQUET_SANITIZE=ON -DMIRQUET_GUI=OFF -DMIRQUET_TESTS=OFF \
    -DMIRQUET_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/%/_fuzzer}"

# Pieces of a file of at most LIMIT bytes in whole lines (a longer line is cut), that begin at
# a section header where they can, so that every section of the real files fits -max_len.
split_sections() {
    local file="$1" limit="$2" prefix="$3"
    LC_ALL=C awk -v limit="$limit" -v prefix="$prefix" '
        function flush() {
            if (text != "") { pieces++; printf "%s", text > (prefix pieces); close(prefix pieces) }
            text = ""
        }
        {
            line = substr($0 "\n", 1, limit)
            if (length(text) + length(line) > limit || (/^\[/ && length(text) > limit / 2)) flush()
            text = text line
        }
        END { flush() }' "$file"
}

# The seeds: the first byte of each chooses the file's form (each file goes in as 8-bit), or
# the merge's options; a merge seed is three pieces, of which two are equal or all differ.
seeds="$build/seeds"
merge_seeds="$build/merge-seeds"
pieces="$build/pieces"
rm -rf "$seeds" "$merge_seeds" "$pieces" && mkdir -p "$seeds" "$merge_seeds" "$pieces/single" "$pieces/merge"
index=0
for file in ../shared/corpus/real/*.ini ../shared/corpus/real/*.bar; do
    [ -f "$file" ] || continue
    index=$((index + 1))
    split_sections "$file" $((max_len - 1)) "$pieces/single/$index-"
    split_sections "$file" $((max_len / 3 - 8)) "$pieces/merge/$index-"
done
for file in "$pieces"/single/* tests/golden/*/*.in tests/golden/*/*.out \
    tests/fuzz_regressions/{format,restore,check}/*; do
    [ -f "$file" ] || continue
    { printf '\0'; cat "$file"; } > "$seeds/$(basename "$(dirname "$file")")-$(basename "$file")"
done
previous=""
for file in "$pieces"/merge/*; do
    if [ -n "$previous" ]; then
        name="$merge_seeds/$(basename "$file")"
        { printf '\0'; cat "$previous"; printf '\n~~~~\n'; cat "$previous"; printf '\n~~~~\n'; cat "$file"; } > "$name-theirs"
        { printf '\0'; cat "$previous"; printf '\n~~~~\n'; cat "$file"; printf '\n~~~~\n'; cat "$file"; } > "$name-both"
    fi
    previous="$file"
done
for file in tests/fuzz_regressions/merge/*; do
    [ -f "$file" ] && cp "$file" "$merge_seeds/"
done
echo "Seeds: $(ls "$seeds" | wc -l) files, $(ls "$merge_seeds" | wc -l) merges"

mkdir -p "$build/findings"
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    target_seeds="$seeds"
    [ "$target" = merge ] && target_seeds="$merge_seeds"
    echo "Fuzzing $target for $seconds s (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
    # On a shared machine the processor time says more than the executions per second.
    TIMEFORMAT="Processor time: %U s user, %S s system"
    time "$build/fuzz/${target}_fuzzer" "$corpus" "$target_seeds" -max_total_time="$seconds" \
        -max_len="$max_len" -dict=fuzz/ini.dict -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" 2>&1 |
        grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|Done|INFO: seed|==[0-9]+==|SUMMARY|.*ERROR)" || true
    echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    if ls "$build/findings/$target-"* > /dev/null 2>&1; then
        echo "Fuzzing $target found a failing input: $(ls "$build/findings/$target-"*)" >&2
        exit 1
    fi
done
echo "Fuzzing found nothing."
