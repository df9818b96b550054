#!/usr/bin/env bash
# Builds the Debian package (Release, into the folder given, build by default) with the
# compiler and linker flags that dpkg-buildflags gives, hardening included, and prints the
# package's path. Further arguments go to CMake. Used by scripts/test-package.sh and
# scripts/release.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true

./scripts/install-deps.sh dpkg-dev file >&2

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >&2
rm -f "$build"/mirquet_*_amd64.deb  # one package, of this version
cmake --build "$build" --parallel "$(nproc)" --target package >&2
packages=("$build"/mirquet_*_amd64.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one mirquet_*_amd64.deb in $build" >&2; exit 1; }
echo "${packages[0]}"
