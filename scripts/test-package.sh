#!/usr/bin/env bash
# Builds the Debian package (Release, into build, with Debian's hardening flags), checks it with
# lintian, installs it with apt-get as a user would, checks that both programs, their manual
# pages and the documents are in place, and removes it again, so that a second run starts from
# the same machine. Runs as root, or through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh dpkg-dev file man-db lintian

package=$(./scripts/build-deb.sh build)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's own checks: no error and no warning. The informational tags are shown, not failed
# on; the README says which were weighed and why they stay.
lintian --info --display-info "$package" | tee build/lintian.txt
if grep -E '^[EW]: ' build/lintian.txt; then
    echo "test-package: lintian reports errors or warnings" >&2
    exit 1
fi

dpkg-deb --field "$package" Package Version Depends
# ICU is loaded when first needed, so dpkg-shlibdeps cannot see it: it is named by hand.
dpkg-deb --field "$package" Depends | grep -q "libicu[0-9]"
ini=$(mktemp --suffix=.ini)
trap 'rm -f "$ini"; $sudo apt-get remove -y -qq mirquet >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$(realpath "$package")"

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
    test -f /usr/share/doc/mirquet/copyright
    test -f /usr/share/doc/mirquet/changelog.Debian.gz
    test -f /usr/share/doc/mirquet/README.md.gz
    man mirquet-cli | grep -q "git config diff.wincmd.textconv"
')
echo "test-package: the package installs and both programs run"
