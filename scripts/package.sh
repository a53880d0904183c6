#!/usr/bin/env bash
# Builds the Debian package build/package/kerfmate_VERSION_amd64.deb from a
# release build of the two programs (the tests and benchmarks are left out).
# With --install it also installs the package with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
install=false
for arg in "$@"; do
  case "$arg" in
    --install) install=true ;;
    *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
  esac
done
./scripts/install-deps.sh
./scripts/install-package-deps.sh

# Debian's hardening (stack protector, fortified functions, read-only
# relocations bound at start), without its debugging information and -O2.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
build=build/package
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DKERFMATE_BUILD_TESTS=OFF -DKERFMATE_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
nice -n 10 cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kerfmate_*.deb
(cd "$build" && cpack -G DEB)
deb=$(echo "$PWD/$build"/kerfmate_*_amd64.deb)
echo "Package: $deb"

if $install; then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "$deb"
fi
