#!/usr/bin/env bash
# Starts the local platform (unless one is already answering), opens the program, and stops the
# platform again when the program ends. Without a display the program runs in a virtual one.
set -euo pipefail
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
site_port=${TALVO_SITE_PORT:-3211}

platform_pid=
if ! curl -s -o /dev/null "http://127.0.0.1:$site_port/"; then
  echo "Starting the local platform (log: platform/.data/platform.log)"
  mkdir -p "$root/platform/.data"
  (cd "$root/platform" && exec node --import tsx main.ts) >"$root/platform/.data/platform.log" 2>&1 &
  platform_pid=$!
  trap '[[ -n $platform_pid ]] && kill $platform_pid 2>/dev/null; wait' EXIT
  for _ in $(seq 1 120); do
    curl -s -o /dev/null "http://127.0.0.1:$site_port/" && break
    kill -0 $platform_pid 2>/dev/null || { cat "$root/platform/.data/platform.log"; exit 1; }
    sleep 0.5
  done
  grep -h -A5 -i 'demo account' "$root/platform/.data/platform.log" || true
fi

# Makes this build the handler of "talvo:" links (sign-in completion, "Open launcher" in a browser).
"$root/native/packaging/register-url-scheme.sh" "$program" || echo "Could not register the talvo: link handler"

if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  "$program"
else
  echo "No display: running the program in a virtual one (screenshot: import -display \$DISPLAY -window root shot.png)"
  NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x720x24" dbus-run-session -- "$program"
fi
