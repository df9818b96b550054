# shellcheck shell=bash disable=SC2155
# Sourced by the scripts that show windows. start_xvfb FILE SCREEN starts Xvfb with the screen
# (such as 1024x768x24) on the first free display, so that runs in other checkouts go on beside
# this one; FILE receives the display's number. Leaves Xvfb's process id in xvfb, for the
# caller's EXIT trap (empty until then), and exports DISPLAY.
xvfb=""
start_xvfb() {
    local display_file=$1 screen=$2
    rm -f "$display_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$display_file" &
    # shellcheck disable=SC2034 # read by the caller's trap
    xvfb=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$display_file")"
}
