#!/usr/bin/env bash
# Builds the Debian package and checks it as a shop gets it: the package, its
# menu entry and its AppStream description pass their validators; its
# dependencies resolve; both programs answer; kerfmate-cli makes a data folder
# and cuts and prints its sample order with the installed files; the program,
# started as an ordinary user, makes its data in that user's data folder.
#
#   scripts/package-check.sh            unpacks the package into a temporary
#                                       folder and runs it from there; this
#                                       computer's /usr is left alone
#   scripts/package-check.sh --system   installs it with apt-get, checks it and
#                                       removes it again (CI does this); run as
#                                       root or as a user with sudo
set -euo pipefail
cd "$(dirname "$0")/.."

system=false
for arg in "$@"; do
  case "$arg" in
    --system) system=true ;;
    *) echo "usage: scripts/package-check.sh [--system]" >&2; exit 2 ;;
  esac
done

started=$SECONDS
step() { printf '\n== %s (at %d s)\n' "$1" $((SECONDS - started)); }
fail() { echo "package check: $*" >&2; exit 1; }

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

step "Building the package"
./scripts/install-deps.sh
./scripts/install-package-deps.sh --check
./scripts/package.sh
debs=(build/package/kerfmate_*_amd64.deb)
deb=$PWD/${debs[0]}
version=$(dpkg-deb --field "$deb" Version)
echo "$deb: version $version"

step "Checking the package"
lintian --fail-on error "$deb"

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  if $system; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -q --purge kerfmate \
        >/dev/null 2>&1 || true
  fi
  "${sudo_cmd[@]}" rm -rf "$work"
}
trap cleanup EXIT

if $system; then
  step "Installing it with apt-get"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "$deb"
  root=
else
  step "Unpacking it into $work/root"
  # apt-get only works out what it would install: every dependency resolves.
  "${sudo_cmd[@]}" apt-get install --simulate -q "$deb" >"$work/simulate.log" ||
    { cat "$work/simulate.log" >&2; fail "the dependencies do not resolve"; }
  root=$work/root
  dpkg-deb -x "$deb" "$root"
  # The dependencies the program loads at run time are here, as
  # apt-get would have installed them.
  for p in $(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/(.*//; s/ //g'); do
    dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' ||
      fail "$p, a dependency of the package, is not installed here"
  done
fi
bin=$root/usr/bin
share=$root/usr/share
desktop-file-validate "$share/applications/org.kerfmate.Kerfmate.desktop"
appstreamcli validate --no-net "$share/metainfo/org.kerfmate.Kerfmate.metainfo.xml"
for f in "$share/man/man1/kerfmate.1.gz" "$share/man/man1/kerfmate-cli.1.gz" \
         "$share/icons/hicolor/scalable/apps/org.kerfmate.Kerfmate.svg" \
         "$share/icons/hicolor/16x16/apps/org.kerfmate.Kerfmate.png" \
         "$share/icons/hicolor/256x256/apps/org.kerfmate.Kerfmate.png" \
         "$share/kerfmate/Наклейки на детали.fr3" "$share/kerfmate/Наклейки на детали.txt" \
         "$share/kerfmate/Brivex Cutter Help.html"; do
  [[ -f $f ]] || fail "$f is not in the package"
done

step "Running kerfmate-cli"
[[ $("$bin/kerfmate-cli" --version) == "kerfmate-cli $version" ]] || fail "kerfmate-cli --version"
[[ $("$bin/kerfmate" --version) == "kerfmate $version" ]] || fail "kerfmate --version"
"$bin/kerfmate" --help | grep -- --version >/dev/null || fail "kerfmate --help"
"$bin/kerfmate-cli" init-db "$work/shop"
"$bin/kerfmate-cli" cut "$work/shop" --order 1 -o "$work/cut.json"
grep -q '"maps"' "$work/cut.json" || fail "the sample order gave no maps"
"$bin/kerfmate-cli" report "$work/shop" --order 1 --template "Наклейки на детали" \
    -o "$work/labels.pdf"
pdftotext "$work/labels.pdf" - | grep "Кухня" >/dev/null || fail "the labels do not name the sample order"
if ! $system; then
  # The layouts are read from share/kerfmate: a broken one there is refused
  # with its name (the built-in layout would otherwise hide where it was read).
  echo '<report' >"$share/kerfmate/Наклейки на детали.fr3"
  if "$bin/kerfmate-cli" report "$work/shop" --order 1 --template "Наклейки на детали" \
      -o "$work/broken.pdf" 2>"$work/broken.log"; then
    fail "kerfmate-cli did not read its layouts from $share/kerfmate"
  fi
  grep -q "$share/kerfmate/Наклейки на детали.fr3" "$work/broken.log" ||
    { cat "$work/broken.log" >&2; fail "kerfmate-cli did not name the layout it read"; }
fi

step "Starting kerfmate as an ordinary user"
# Root runs it as nobody, with a home of its own, where it may write nothing
# beside the program.
home=$work/home
mkdir "$home"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
data=$home/.local/share/Kerfmate
# The program makes its databases before it shows anything; on the first
# start in the user's folder it then waits at a message saying where the data
# lives, so it is ended once the files are there.
"${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    "$bin/kerfmate" >"$work/kerfmate.log" 2>&1 &
program=$!
for _ in $(seq 1 120); do
  [[ -f $data/KerfbaseDB.db && -f $data/Reporting.db ]] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
if ! kill -0 "$program" 2>/dev/null; then
  cat "$work/kerfmate.log" >&2
  fail "kerfmate ended at its start"
fi
sleep 1
kill "$program"
wait "$program" || true
ls -l "$data"
[[ -f $data/KerfbaseDB.db && -f $data/Reporting.db ]] || fail "no databases in $data"
[[ -z $(ls "$bin"/*.db 2>/dev/null) ]] || fail "the program made its data in $bin"
if grep -i -E "not loaded|cannot load|could not (find|load)" "$work/kerfmate.log"; then
  fail "kerfmate misses a part of Qt"
fi

if $system; then
  step "Removing the package"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -q --purge kerfmate
  [[ ! -e /usr/bin/kerfmate ]] || fail "/usr/bin/kerfmate is still there"
fi
printf '\nThe package check passed in %d s.\n' $((SECONDS - started))
