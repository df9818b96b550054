#!/usr/bin/env bash
# Installs the program into /opt/mirquet, runs it from there under Xvfb with the Openbox window
# manager, so that the windows have their frames, and saves pictures of the main window and the
# help window in docs/ (or the folder given). The pictures show nothing of the machine that made
# them, and a second run gives the same ones. Installs Xvfb, Openbox, xdotool and ImageMagick
# when they are missing; writes /opt/mirquet through sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"

./scripts/install-deps.sh xvfb xauth xdotool imagemagick fonts-liberation2 openbox
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF >/dev/null
# Everything that the installation holds: the programs, the manual pages, the documents.
cmake --build build --parallel 2
prefix=/opt/mirquet
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo cmake --install build --prefix "$prefix" >/dev/null

export QT_QPA_PLATFORM=xcb
source scripts/xvfb.sh
program=""
wm=""
trap 'kill $program $wm $xvfb 2>/dev/null || true' EXIT
start_xvfb build/xvfb-display 1024x768x24
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml &
wm=$!
sleep 1

# From a neutral folder, so that nothing of the checkout shows.
(cd / && exec "$prefix/bin/mirquet") &
program=$!

# Waits for a window with the given title and saves a picture of it in its frame.
shoot() {
    local title=$1 file=$2 id=""
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window '$title'" >&2; exit 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 1
    import -frame -window "$id" +set date:create +set date:modify -define png:exclude-chunks=date,time "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" "$out/main-window.png"
# The focus starts on the first button; two Tabs reach Help, Space presses it.
xdotool key --clearmodifiers Tab Tab space
shoot "Help" "$out/help-window.png"
