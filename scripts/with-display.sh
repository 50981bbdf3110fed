#!/usr/bin/env bash
# Runs a command with an X display: the current one if it answers, else a private Xvfb
# that lives only as long as the command.
set -euo pipefail

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi

# Xvfb picks a free display number and writes it to the descriptor we give it. -noreset:
# otherwise the server resets when its last client leaves, and a client that connects
# right then (the next test binary) is refused.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 2048x2048x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$@"
