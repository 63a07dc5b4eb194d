#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own and ends the screen with it:
#   own_screen.sh WIDTHxHEIGHT COMMAND [ARG...]
# Xvfb picks a free display itself (-displayfd) and names it once it takes connections, so two
# of these started at the same moment never race for one display (xvfb-run -a can: both see
# the same free number, and the later screen fails to start).
set -euo pipefail
size=$1
shift
coproc screen { exec Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null; }
pid=$screen_PID
trap 'kill "$pid" 2>/dev/null || true' EXIT
if ! read -r -t 60 display <&"${screen[0]}"; then
  echo "own_screen.sh: Xvfb named no display" >&2
  exit 1
fi
DISPLAY=:$display "$@"
