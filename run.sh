#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the program.
# Until the main window exists, it solves the sample kitchen job instead and
# prints the job's summary lines.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERFMATE_BUILD_TESTS=OFF
cmake --build "$build"
echo "Build finished: $build"
"$build/src/cli/kerfmate-cli" solve bench/jobs/sample.json --summary
