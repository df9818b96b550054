#!/usr/bin/env bash
# Times mirquet-cli against the floor, in one hyperfine run on a generated 14,000-line
# Wincmd.ini (the benchmarks' own generator): format against LC_ALL=C sort of the same file,
# restore of its separated form against cat. Prints the ratios. Builds a Release build first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh hyperfine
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
hyperfine --warmup 20 --min-runs 200 -N --export-json times.json \
    -n format "$cli format Wincmd.ini" \
    -n sort "env LC_ALL=C sort Wincmd.ini" \
    -n restore "$cli restore Wincmd_Sep.ini" \
    -n cat "cat Wincmd_Sep.ini" \
    -n version "$cli --version"

python3 - <<'PY'
import json
times = {r["command"]: r["mean"] for r in json.load(open("times.json"))["results"]}
print(f"format / sort:  {times['format'] / times['sort']:.2f}")
print(f"restore / cat:  {times['restore'] / times['cat']:.2f}")
PY
