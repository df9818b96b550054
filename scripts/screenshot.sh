#!/usr/bin/env bash
# Installs the program into /opt/mirquet, runs it from there under Xvfb with the Openbox window
# manager, so that the windows have their frames, and saves pictures of the main window, the sync
# window with the conflicts of two small copies, and the help window in docs/ (or the folder
# given). The pictures show nothing of the machine that made them, and a second run gives the
# same ones. Installs Xvfb, Openbox, xdotool and ImageMagick when they are missing; writes
# /opt/mirquet through sudo when not run as root.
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

# Two copies of one settings file, this PC's and a USB stick's, each edited since they were
# alike: in a folder of a fixed name, so that the sync window's fields show the same paths on
# every run. The user's own folders are in it too, so that no sync of the pair is known and no
# name is remembered from elsewhere.
copies=/tmp/mirquet-pictures
rm -rf "$copies"
mkdir -p "$copies/This PC" "$copies/USB stick" "$copies/home"
crlf() { printf '%s\r\n' "$@"; }
crlf '[Configuration]' 'Editor=notepad.exe' 'Lang=ENG' 'ShowHiddenSystem=1' \
    '[DirMenu]' 'menu1=Projects' 'cmd1=cd C:\Projects' 'menu2=Downloads' 'cmd2=cd C:\Downloads' \
    > "$copies/This PC/Wincmd.ini"
crlf '[Configuration]' 'Editor=notepad++.exe' 'Lang=ENG' 'SizeStyle=1' \
    '[DirMenu]' 'menu1=Projects' 'cmd1=cd E:\Projects' 'menu2=Downloads' 'cmd2=cd C:\Downloads' \
    > "$copies/USB stick/Wincmd.ini"
export HOME="$copies/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export COMMANDER_INI="$copies/This PC/Wincmd.ini"
# A name that an earlier run beside the installed program remembered would show in the fields.
$sudo rm -f "$prefix/bin/Mirquet.cfg"

export QT_QPA_PLATFORM=xcb
source scripts/xvfb.sh
program=""
wm=""
trap 'kill $program $wm $xvfb 2>/dev/null || true; rm -rf "$copies"' EXIT
start_xvfb build/xvfb-display 1024x768x24
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml &
wm=$!
sleep 1
# The pointer away from every window, so that it lights up no control.
xdotool mousemove 0 0

# From a neutral folder, so that nothing of the checkout shows.
(cd / && exec "$prefix/bin/mirquet") &
program=$!

# Waits until one window shows the given title (the sync window's question, of the same title,
# gone) and saves a picture of it in its frame.
shoot() {
    local title=$1 file=$2 id="" ids=""
    for _ in $(seq 50); do
        ids=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)
        [ -n "$ids" ] && [ "$(wc -l <<< "$ids")" -eq 1 ] && id=$ids && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window '$title'" >&2; exit 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 1
    import -frame -window "$id" +set date:create +set date:modify -define png:exclude-chunks=date,time "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" "$out/main-window.png"
# The focus starts on the first button; two Tabs reach Synchronise, Space presses it. The sync
# window proposes this PC's copy from COMMANDER_INI and waits in the other copy's field.
xdotool key --clearmodifiers Tab Tab space
sleep 1
xdotool type --delay 20 "$copies/USB stick/Wincmd.ini"
# Two Tabs reach Synchronise past Browse; Y answers the question before a first sync. The first
# conflict is chosen This PC's way (Tab to This PC, Space), the second waits.
xdotool key --clearmodifiers Tab Tab Return
sleep 1
xdotool key --clearmodifiers y
sleep 1
xdotool key --clearmodifiers Tab space
shoot "Synchronise two copies" "$out/sync-window.png"
# Esc closes the sync window and gives the focus back to Synchronise; Tab reaches Help.
xdotool key --clearmodifiers Escape
sleep 1
xdotool key --clearmodifiers Tab space
shoot "Help" "$out/help-window.png"
