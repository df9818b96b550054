#!/usr/bin/env bash
# Runs the program under Xvfb and saves pictures of the main window and the help window in
# docs/ (or the folder given). Installs Xvfb, xdotool and ImageMagick when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"

./scripts/install-deps.sh xvfb xauth xdotool imagemagick fonts-liberation2
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target mirquet

export DISPLAY=:91
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$program" "$xvfb" 2>/dev/null || true' EXIT
sleep 1

build/src/app/mirquet &
program=$!

# Waits for a window with the given title and saves a picture of it.
shoot() {
    local title=$1 file=$2 id=""
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window '$title'" >&2; exit 1; }
    sleep 0.5
    import -window "$id" "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" "$out/main-window.png"
# The focus starts on the first button; two Tabs reach Help, Space presses it.
main=$(xdotool search --onlyvisible --name '^Enable Comparing' | head -n 1)
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers Tab Tab space
shoot "Help" "$out/help-window.png"
