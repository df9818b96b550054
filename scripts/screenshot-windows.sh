#!/usr/bin/env bash
# Shows mirquet.exe under Wine and Xvfb, in a Wine virtual desktop so that the windows have
# their frames, run from C:\Program Files\Mirquet in a fresh Wine prefix with Wine's own fonts
# (Marlett draws the caption buttons), and saves pictures of the main window and the help window
# in docs/ (or the folder given). A second run gives the same pictures. Cross-builds the program
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"

./scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth xdotool \
    imagemagick
build=build-win
# Configured as scripts/test-windows.sh configures it, which shares the folder; no benchmarks,
# whose library the cross build does not have.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DMIRQUET_BENCH=OFF > /dev/null
cmake --build "$build" --parallel 2 --target mirquet

export WINEPREFIX="$PWD/$build/wineprefix-screenshots" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
source scripts/xvfb.sh
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
start_xvfb "$WINEPREFIX.display" 1024x768x24
wineboot -i > /dev/null 2>&1 || true
wineserver -w
# Wine draws the caption buttons with Marlett, which fonts-wine has and the prefix then takes.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

# Installed as a user would have it, and run from there.
folder="$WINEPREFIX/drive_c/Program Files/Mirquet"
mkdir -p "$folder"
cp "$build/src/app/mirquet.exe" "$folder/"
(cd "$WINEPREFIX/drive_c" && wine explorer /desktop=Mirquet,560x450 'C:\Program Files\Mirquet\mirquet.exe') &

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
    import -window "$id" +set date:create +set date:modify -define png:exclude-chunks=date,time "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" "$out/main-window-windows.png"
# A click on Help, at the middle of its place (the window stands at the desktop's corner, its
# client area below a frame of about 3 and a title bar of about 19 pixels, at 96 DPI).
desktop=$(xdotool search --name "Wine desktop" | head -n 1)
xdotool mousemove --window "$desktop" 147 350 click 1 mousemove --window "$desktop" 550 440
shoot "Help" "$out/help-window-windows.png"
