#!/usr/bin/env bash
# Builds the game and starts it in a window. Installs missing packages first
# (as root) or says what to install. Extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build -DVELMORA_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
cd build
exec ./velmora "$@"
