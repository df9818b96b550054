#!/usr/bin/env bash
# Times mirquet-cli against the floor on a generated 14,000-line Wincmd.ini (the benchmarks' own
# generator), every command writing to standard output, in one hyperfine run: format against
# LC_ALL=C sort of the same file, restore of its separated form against cat, --version against
# cat /dev/null. Prints the ratios and each command's minor page faults, then times a format
# into a file (written durably: its two syncs) on its own. Builds a Release build first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh hyperfine time
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_GUI=OFF \
    -DMIRQUET_BENCH=ON > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target mirquet-cli make_realistic_ini

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$PWD/$build/src/cli/mirquet-cli"
"$build/bench/make_realistic_ini" 14000 "$work/Wincmd.ini"
"$cli" format "$work/Wincmd.ini" "$work/Wincmd_Sep.ini"
echo "Input: $(wc -l < "$work/Wincmd.ini") lines, $(wc -c < "$work/Wincmd.ini") bytes;" \
    "separated: $(wc -l < "$work/Wincmd_Sep.ini") lines"

cd "$work"
commands=(
    format "$cli format Wincmd.ini"
    sort "env LC_ALL=C sort Wincmd.ini"
    restore "$cli restore Wincmd_Sep.ini"
    cat "cat Wincmd_Sep.ini"
    version "$cli --version"
    nothing "cat /dev/null"
)
arguments=()
for ((i = 0; i < ${#commands[@]}; i += 2)); do
    arguments+=(-n "${commands[i]}" "${commands[i + 1]}")
done
hyperfine --warmup 20 --min-runs 200 -N --export-json times.json "${arguments[@]}"

echo "Minor page faults (the median of 5 runs):"
for ((i = 0; i < ${#commands[@]}; i += 2)); do
    faults=$(for run in 1 2 3 4 5; do
        /usr/bin/time -f %R ${commands[i + 1]} 2>&1 > /dev/null | tail -n 1
    done | sort -n | sed -n 3p)
    printf '  %-8s %6s\n' "${commands[i]}" "$faults"
done

python3 - <<'PY'
import json
times = {r["command"]: r["mean"] for r in json.load(open("times.json"))["results"]}
print(f"format / sort:        {times['format'] / times['sort']:.2f}")
print(f"restore / cat:        {times['restore'] / times['cat']:.2f}")
print(f"--version / cat null: {times['version'] / times['nothing']:.2f}")
PY

echo "Durable file output (the output file is synced, then its folder):"
hyperfine --warmup 10 --min-runs 100 -N \
    -n "format to stdout" "$cli format Wincmd.ini" \
    -n "format to a file" "$cli format Wincmd.ini Out.ini"
