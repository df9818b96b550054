#!/usr/bin/env bash
# Installs what is missing, builds Mirquet and starts its window.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Mirquet is a desktop program and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
    echo "The command-line companion is built too: $build/src/cli/mirquet-cli --help" >&2
    exit 1
fi
exec "$build/src/app/mirquet" "$@"
