#!/bin/sh
# The program at rest (idle processor, minimised, while a game runs, memory) and start to the home page's
# first paint and its steps, against the bare WebKitGTK window of bench/bridge; figures go to bench/RESULTS.md.
# Needs the program built (make build) with the UI build it embeds, on the default ports.
#   bench/launcher/at-rest.sh [ui dist]   (default: dist/, the build the program embeds)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "${1:-$here/../../dist}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
gcc -O2 -o "$work/peer_window" "$here/../bridge/peer_window.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)
cd "$here/../../platform"
xvfb-run -a -s "-screen 0 1280x720x24" dbus-run-session -- node --import tsx ../bench/launcher/at-rest.mts "$work/peer_window" "$dist"
