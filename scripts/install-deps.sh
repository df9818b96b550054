#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing Mirquet needs and that
# are not installed yet. Runs as root, or through sudo otherwise.
set -euo pipefail

packages=(
    g++ cmake make pkg-config git
    libicu-dev libacl1-dev libattr1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2
    acl attr strace
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
