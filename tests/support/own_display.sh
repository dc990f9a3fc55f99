#!/usr/bin/env bash
# Runs a command on a virtual display of its own: the desktop game's window tests run side by
# side, and no test's window takes the focus from another's (the game pauses when it loses the
# focus, as it should). The X server picks a free display number and tells it when it is ready.
set -euo pipefail
[ $# -gt 0 ] || { echo "own_display.sh: no command to run" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "own_display.sh: Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }

scratch="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The number arrives with a line end once the server accepts connections.
for _ in $(seq 1 200); do
  grep -q . "$scratch/display" 2>/dev/null && [ "$(tail -c 1 "$scratch/display" | od -An -c | tr -d ' ')" = '\n' ] && break
  kill -0 "$server" 2>/dev/null || { echo "own_display.sh: Xvfb did not start:" >&2; cat "$scratch/server.log" >&2; exit 2; }
  sleep 0.05
done
display="$(head -n 1 "$scratch/display")"
[ -n "$display" ] || { echo "own_display.sh: Xvfb gave no display number in 10 s" >&2; exit 2; }

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
