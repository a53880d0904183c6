#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Checks each package with dpkg first, so a machine that has them all does nothing.
# Usage: scripts/install-deps.sh [fuzz]   (fuzz: also clang and libFuzzer for scripts/fuzz.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils
  clang-format
  libzint-dev zbar-tools
)
if [[ ${1:-} == fuzz ]]; then
  packages+=(clang-16 libclang-rt-16-dev llvm-16)
fi

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
