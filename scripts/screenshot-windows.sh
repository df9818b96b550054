#!/usr/bin/env bash
# Shows mirquet.exe under Wine and Xvfb, in a Wine virtual desktop so that the windows have
# their frames, run from C:\Program Files\Mirquet in a fresh Wine prefix with Wine's own fonts
# (Marlett draws the caption buttons), and saves pictures of the main window, the help window and
# the sync window with the conflicts of two small copies in docs/ (or the folder given). The
# windows are reached with the keyboard, as a user without a mouse reaches them. A second run
# gives the same pictures. Cross-builds the program first.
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
unset COMMANDER_INI  # the sync window proposes the copies that Mirquet.cfg names below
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

# Two copies of a small Wincmd.ini, this PC's and one in a cloud folder, which hold two settings
# differently and a third that only one of them has; Mirquet.cfg names them as the input last
# used and the other copy of the last sync, so that the sync window proposes both.
crlf() { sed 's/$/\r/'; }
mkdir -p "$WINEPREFIX/drive_c/totalcmd" "$WINEPREFIX/drive_c/Cloud"
crlf > "$WINEPREFIX/drive_c/totalcmd/wincmd.ini" << 'EOF'
[Configuration]
Editor=notepad.exe
ShowHiddenSystem=1
[DirMenu]
menu1=Documents
cmd1=cd %USERPROFILE%\Documents
EOF
crlf > "$WINEPREFIX/drive_c/Cloud/wincmd.ini" << 'EOF'
[Configuration]
Editor=C:\Tools\Notepad2.exe
ShowHiddenSystem=0
SortDirsByName=1
[DirMenu]
menu1=Documents
cmd1=cd %USERPROFILE%\Documents
EOF
printf '%s\r\n' 'C:\totalcmd\wincmd.ini' 'C:\totalcmd\wincmd.ini_Sep.ini' \
    'C:\totalcmd\wincmd_new.ini' 'C:\Cloud\wincmd.ini' > "$folder/Mirquet.cfg"

# The desktop holds the sync window, the largest; each picture is of its corner where the window
# stands, as large as the window with a margin.
(cd "$WINEPREFIX/drive_c" && wine explorer /desktop=Mirquet,760x580 'C:\Program Files\Mirquet\mirquet.exe') &

# Waits until the program shows the number of windows with the title.
await() {
    local title=$1 count=${2:-1}
    for _ in $(seq 300); do
        [ "$(xdotool search --onlyvisible --name "^${title}\$" 2> /dev/null | wc -l)" -ge "$count" ] &&
            return
        sleep 0.2
    done
    echo "no window '$title'" >&2
    exit 1
}

# Presses the keys, one at a time, in the window that has the focus.
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.5
    done
}

# Waits for the program's window with the title and saves a picture of the desktop's corner of
# the size.
shoot() {
    local title=$1 size=$2 file=$3 desktop
    await "$title"
    desktop=$(xdotool search --name "Wine desktop" | head -n 1)
    # The pointer off the windows, so that nothing under it is drawn as hovered.
    xdotool mousemove --window "$desktop" 755 575
    sleep 2
    import -window "$desktop" -crop "$size+0+0" +repage +set date:create +set date:modify \
        -define png:exclude-chunks=date,time "$file"
    echo "$file"
}

shoot "Enable Comparing Wincmd.ini files" 560x546 "$out/main-window-windows.png"
# The focus is on the first button: Help is the fourth, Synchronise the third.
keys Tab Tab Tab Return
shoot "Help" 560x450 "$out/help-window-windows.png"
keys Return
await "Enable Comparing Wincmd.ini files"
keys Tab Tab Return
# Synchronise, focused; Yes to going on with a first sync of the pair; "This PC" for the first
# conflict, whose button has the focus then, and the second conflict is selected.
await "Synchronise two copies"
keys Return
await "Synchronise two copies" 2
keys y
keys Return
shoot "Synchronise two copies" 760x580 "$out/sync-window-windows.png"
