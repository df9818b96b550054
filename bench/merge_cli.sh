#!/usr/bin/env bash
# Times mirquet-cli merge against one format of the same file and against git merge-file -p, in
# one hyperfine run: three versions of a generated 14,000-line Wincmd.ini, each side with its own
# few hundred edits (the merge benchmark's generator), every command writing to standard output.
# Prints the two ratios. Builds a Release build first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh hyperfine
build=${MIRQUET_RELEASE_BUILD:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_GUI=OFF \
    -DMIRQUET_BENCH=ON > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target mirquet-cli make_merge_versions

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$PWD/$build/src/cli/mirquet-cli"
"$build/bench/make_merge_versions" 14000 300 "$work/base.ini" "$work/ours.ini" "$work/theirs.ini"
echo "Base: $(wc -l < "$work/base.ini") lines, $(wc -c < "$work/base.ini") bytes"

cd "$work"
# Both merges exit 1 on conflicts; hyperfine is told to take that.
hyperfine --warmup 10 --min-runs 100 -N -i --export-json times.json \
    -n merge "$cli merge base.ini ours.ini theirs.ini" \
    -n format "$cli format base.ini" \
    -n git "git merge-file -p ours.ini base.ini theirs.ini"

python3 - <<'PY'
import json
times = {r["command"]: r["mean"] for r in json.load(open("times.json"))["results"]}
print(f"merge / format:          {times['merge'] / times['format']:.2f}")
print(f"merge / git merge-file:  {times['merge'] / times['git']:.2f}")
PY
