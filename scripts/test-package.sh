#!/usr/bin/env bash
# Builds the Debian package (Release, into build), installs it with apt-get as a user would,
# checks that both programs and their manual pages are in place, and removes it again, so that
# a second run starts from the same machine. Runs as root, or through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh dpkg-dev file man-db

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF
rm -f "$build"/mirquet_*_amd64.deb  # one package, of this version
cmake --build "$build" --parallel "$(nproc)" --target package

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=("$build"/mirquet_*_amd64.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one mirquet_*_amd64.deb in $build" >&2; exit 1; }

dpkg-deb --field "${packages[0]}" Package Version Depends
# ICU is loaded when first needed, so dpkg-shlibdeps cannot see it: it is named by hand.
dpkg-deb --field "${packages[0]}" Depends | grep -q "libicu[0-9]"
ini=$(mktemp --suffix=.ini)
trap 'rm -f "$ini"; $sudo apt-get remove -y -qq mirquet >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$(realpath "${packages[0]}")"

# From the PATH, as installed; the desktop program answers without a display.
printf '[Configuration]\r\nb=2\r\na=1\r\n' > "$ini"
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH=/usr/bin:/bin ini="$ini" sh -c '
    set -e
    mirquet-cli --version
    # A format sorts, so it loads ICU, which the package depends on by name.
    mirquet-cli format "$ini" | grep -q "^a=1"
    mirquet --version
    man -w mirquet-cli
    man -w mirquet
    test -f /usr/share/applications/mirquet.desktop
    test -f /usr/share/icons/hicolor/scalable/apps/mirquet.svg
')
echo "test-package: the package installs and both programs run"
