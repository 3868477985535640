#!/bin/sh
# Writes the licence texts a release carries into a folder:
#   write-licences.sh <folder>
# copyright (the program's own terms) and third-party-licences.txt (the npm packages built into the
# embedded web interface).
set -eu
[ $# -eq 1 ] || { echo "usage: $0 <folder>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
install -m 0644 "$here/copyright" "$1/copyright"
node "$here/third-party-licences.mjs" > "$1/third-party-licences.txt"
