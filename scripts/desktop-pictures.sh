#!/usr/bin/env bash
# Takes pictures of the installed program (scripts/package.sh --install) as a
# user sees it: a virtual X display with a window manager and its task bar,
# and a new user's data folder (a temporary home). With ROOT, the program of a
# package unpacked there (dpkg-deb -x kerfmate_*.deb ROOT) is started instead.
#   scripts/desktop-pictures.sh DIR [ROOT]
#   DIR/first-start.png  the first start's message: where the data is made
#   DIR/main-window.png  the main window, its icon in the title bar and the task bar
#   DIR/second-copy.png  a second copy's question with the standard buttons
#   DIR/about.png        "О программе" with the version and the data folder
set -euo pipefail
out=${1:?usage: scripts/desktop-pictures.sh DIR [ROOT]}
mkdir -p "$out"
out=$(cd "$out" && pwd)
program=${2:+$(cd "$2" && pwd)/usr/bin/kerfmate}
program=${program:-$(command -v kerfmate || true)}
cd "$(dirname "$0")/.."
if [[ ! -x $program ]]; then
  echo "kerfmate is not installed: run scripts/package.sh --install first" >&2
  exit 1
fi
./scripts/install-package-deps.sh --pictures

home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 1 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.2
done
HOME=$home icewm >/dev/null 2>&1 &
pids+=($!)
sleep 2

shot() {
  sleep 2
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"
  echo "$out/$1.png"
}
start() {
  env HOME="$home" LANG=C.UTF-8 "$program" >>"$home/kerfmate.log" 2>&1 &
  pids+=($!)
}
# A dialog opened from the menu may show black on a picture of the whole
# screen; its own picture is laid over it where it stands.
shot_with_window() {
  sleep 2
  local window
  window=$(xdotool search --onlyvisible --name "$2" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent | xwdtopnm 2>/dev/null >"$home/screen.pnm"
  xwd -id "$window" -silent | xwdtopnm 2>/dev/null >"$home/window.pnm"
  pnmpaste "$home/window.pnm" "$X" "$Y" "$home/screen.pnm" | pnmtopng >"$out/$1.png"
  echo "$out/$1.png"
}
visible_windows() {
  xdotool search --onlyvisible --class '^Kerfmate$' 2>/dev/null | wc -l
}
wait_for_windows() {
  for _ in $(seq 1 100); do
    (($(visible_windows) >= $1)) && return 0
    sleep 0.2
  done
  echo "no window of kerfmate appeared" >&2
  cat "$home/kerfmate.log" >&2
  exit 1
}

# The first start makes the data in the user's folder and says so.
start
wait_for_windows 1
shot first-start
xdotool key Return
sleep 3
shot main-window
main=$(xdotool search --onlyvisible --class '^Kerfmate$' | head -1)

# A second copy on the same data asks whether to open it only for viewing.
start
second=${pids[-1]}
wait_for_windows 2
shot second-copy
xdotool key Escape
wait "$second" || true

# "Помощь" -> "О программе" from the menu bar of the main window.
xdotool windowactivate --sync "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" "${KERFMATE_HELP_MENU_X:-294}" 12 click 1
sleep 1
xdotool key Down Down Return
sleep 2
shot_with_window about "О программе"
