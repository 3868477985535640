#!/bin/sh
# Makes the self-contained release folder of the program and the archive the updater installs:
#   make-bundle.sh <path of talvo-games-and-clubs> <output folder> [arch]
# gives <output>/talvo-games-and-clubs/ and <output>/talvo-games-and-clubs-linux-<arch>.tar.gz.
# The program's window module (talvo-window.so beside it) goes into the folder with it, so an update,
# which swaps the whole folder, always brings the two of the same build.
# The ".talvo-bundle" file marks the folder as one the updater may replace as a whole.
set -eu
[ $# -ge 2 ] && [ -x "$1" ] || { echo "usage: $0 <program> <output folder> [arch]" >&2; exit 2; }
program=$1
module="$(dirname "$program")/talvo-window.so"
[ -f "$module" ] || { echo "no window module beside $program: build it first" >&2; exit 1; }
output=$2
arch=${3:-$(uname -m)}
here=$(cd "$(dirname "$0")" && pwd)
name=talvo-games-and-clubs
bundle="$output/$name"

rm -rf "$bundle"
mkdir -p "$bundle"
install -m 0755 "$program" "$bundle/$name"
install -m 0644 "$module" "$bundle/"
install -m 0644 "$here/talvo-games-and-clubs.desktop.in" "$bundle/"
install -m 0755 "$here/register-url-scheme.sh" "$bundle/"
# The icons the build made beside the program.
if [ -d "$(dirname "$program")/icons" ]; then cp -R "$(dirname "$program")/icons" "$bundle/"; fi
: > "$bundle/.talvo-bundle"
tar -C "$output" -czf "$output/$name-linux-$arch.tar.gz" "$name"
echo "$bundle"
echo "$output/$name-linux-$arch.tar.gz"
