#!/usr/bin/env bash
# Starts the local platform (unless one is already answering), opens the program, and stops the
# platform again when the program ends. Without a display the program runs in a virtual one.
set -euo pipefail
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
site_port=${TALVO_SITE_PORT:-3211}
data_dir=${TALVO_PLATFORM_DATA:-$root/platform/.data}
log=$data_dir/platform.log

# The demo accounts' addresses and passwords, from the file the platform keeps them in.
show_demo_accounts() {
  local accounts=$data_dir/demo-accounts.txt
  [[ -r $accounts ]] || return 0
  echo "Demo accounts (e-mail, password, role), kept in ${accounts#"$root"/}:"
  grep -v '^#' "$accounts" | while IFS=$'\t' read -r email password role; do
    printf '  %-24s %-18s %s\n' "$email" "$password" "$role"
  done
  local token
  token=$(sed -n 's/^ *"devOutboxToken": "\([^"]*\)".*/\1/p' "$data_dir/secrets.json")
  echo "Codes mailed by the platform: curl -H 'authorization: Bearer $token' http://127.0.0.1:$site_port/dev/outbox"
}

platform_pid=
if ! curl -s -o /dev/null "http://127.0.0.1:$site_port/"; then
  echo "Starting the local platform (log: ${log#"$root"/})"
  # The log and everything else in the data folder are readable by their owner only.
  umask 077
  mkdir -p "$data_dir"
  (cd "$root/platform" && exec node --import tsx main.ts) >"$log" 2>&1 &
  platform_pid=$!
  trap '[[ -n $platform_pid ]] && kill $platform_pid 2>/dev/null; wait' EXIT
  # The first start seeds the catalogue and compiles the contracts: it may take a few minutes.
  for ((waited = 0; ; waited++)); do
    grep -q '^\[main\] local platform ready' "$log" && break
    kill -0 $platform_pid 2>/dev/null || { cat "$log"; exit 1; }
    ((waited < 1200)) || { echo "The platform did not become ready within 10 minutes (log: $log)"; exit 1; }
    sleep 0.5
  done
fi
show_demo_accounts

# Makes this build the handler of "talvo:" links (sign-in completion, "Open launcher" in a browser).
"$root/native/packaging/register-url-scheme.sh" "$program" || echo "Could not register the talvo: link handler"

if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  "$program"
else
  echo "No display: running the program in a virtual one (screenshot: import -display \$DISPLAY -window root shot.png)"
  NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x720x24" dbus-run-session -- "$program"
fi
