#!/bin/sh
# Install-to-play time of the desktop program against curl + sha256sum + bsdtar; figures go to
# bench/RESULTS.md. Needs the program built (make build) and hyperfine, bsdtar, zip on the path.
set -eu
cd "$(dirname "$0")"
exec xvfb-run -a -s "-screen 0 1280x720x24" dbus-run-session -- node install-to-play.mjs
