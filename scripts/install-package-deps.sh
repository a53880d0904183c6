#!/usr/bin/env bash
# Installs the Debian packages that making the Debian package needs, beyond
# those of scripts/install-deps.sh. Checks each with dpkg first, so a machine
# that has them all does nothing.
#   --check     also the validators and what the package itself pulls in
#               (scripts/package-check.sh)
#   --pictures  also a window manager and the X tools that take pictures of
#               the installed program (scripts/desktop-pictures.sh)
set -euo pipefail

packages=(dpkg-dev file)
for arg in "$@"; do
  case "$arg" in
    --check) packages+=(lintian desktop-file-utils appstream libqt6svg6 xdg-utils) ;;
    --pictures) packages+=(icewm x11-apps x11-utils xdotool netpbm) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
