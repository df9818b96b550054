#!/usr/bin/env bash
# Cross-builds Mirquet for Windows with MinGW-w64 and runs under Wine every suite that runs
# there: the core suites, mirquet-cli.exe end to end through cmd, and the Win32 windows and
# services under Xvfb. Then makes the package and checks what it holds. Installs what is
# missing; keeps its own Wine prefix inside its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth unzip

build=build-win
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$build"
source scripts/xvfb.sh
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
start_xvfb "$build/xvfb-display" 1280x1024x24 2> /dev/null
# One Wine server for the whole run, rather than one started and stopped for each test program.
# The prefix is made by a server of its own, which writes it out when it ends; the run's server
# then starts Wine's background services once, their output going nowhere. A test program that
# started them would lend them its output, and ctest would wait for them after the test (20 s,
# or the test's whole timeout, for each GUI test).
wineserver -k 2> /dev/null || true
mkdir -p "$WINEPREFIX"
wineboot -i > /dev/null 2>&1 || true
wineserver -w
wineserver -p
wineboot > /dev/null 2>&1 || true

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=ON -DMIRQUET_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
# Wine now and then fails to start a test program at all (no output, no time taken): such a test
# runs once more, and fails the run only when it fails again.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --repeat until-pass:2
cmake --build "$build" --target package
zip=$(ls "$build"/mirquet-*-windows-x64.zip)

# The zip holds the two programs and the three texts for the user, the texts with CR LF.
held=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^.*/||' | sort | tr '\n' ' ')
expected="LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt mirquet-cli.exe mirquet.exe "
if [ "$held" != "$expected" ]; then
    echo "The zip holds: $held; expected: $expected" >&2
    exit 1
fi
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    lines=$(unzip -p "$zip" "*/$text" | grep -c '')
    crlf=$(unzip -p "$zip" "*/$text" | grep -c $'\r$')
    if [ "$lines" -eq 0 ] || [ "$lines" != "$crlf" ]; then
        echo "$text in the zip: $crlf of $lines lines end with CR LF" >&2
        exit 1
    fi
done
unzip -l "$zip"
ls -l "$zip"
