#!/usr/bin/env bash
# Shows mirquet.exe under Wine and Xvfb, in a Wine virtual desktop so that the windows have
# their frames, and saves pictures of the main window and the help window in docs/ (or the
# folder given). Cross-builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"

./scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool imagemagick
build=build-win
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target mirquet

export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:92
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
wineboot -i > /dev/null 2>&1 || true

wine explorer /desktop=Mirquet,560x420 "$build/src/app/mirquet.exe" &

# Waits for the program's window with the title and saves a picture of the desktop it is on.
shoot() {
    local title=$1 file=$2 id=""
    for _ in $(seq 300); do
        xdotool search --name "^${title}\$" > /dev/null 2>&1 &&
            id=$(xdotool search --name "Wine desktop" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window '$title'" >&2; exit 1; }
    sleep 2
    import -window "$id" "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" "$out/main-window-windows.png"
# A click on Help, at the middle of its place (the window stands at the desktop's corner, its
# client area below a frame of about 3 and a title bar of about 19 pixels, at 96 DPI).
desktop=$(xdotool search --name "Wine desktop" | head -n 1)
xdotool mousemove --window "$desktop" 147 350 click 1
shoot "Help" "$out/help-window-windows.png"
