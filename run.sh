#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERFMATE_BUILD_TESTS=OFF
cmake --build "$build"
echo "Build finished: $build"
exec "$build"/src/app/kerfmate
