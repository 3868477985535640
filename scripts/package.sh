#!/usr/bin/env bash
# Makes the program's release files from a native build folder:
#   scripts/package.sh <build folder> <output folder> [--version x.y.z] [--portable-only]
# gives <output>/talvo-games-and-clubs/ (the portable bundle folder the updater replaces as a whole),
# <output>/talvo-games-and-clubs-<version>-linux-<arch>.tar.gz (that folder as the update archive) and
# <output>/talvo-games-and-clubs_<version>_<debian arch>.deb, and prints their paths.
#
# The version is the application version of native/config/app.json, read back from the built program.
# With --version the build folder's program is first rebuilt as that version (a reconfigure, one
# recompiled file and a relink); afterwards the folder is set back to its own version and its previous
# program is put back, so whatever runs from the build folder is unchanged.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=talvo-games-and-clubs
# The window, a module the program loads from beside itself; the version lives in the program alone.
module=talvo-window.so

usage() { echo "usage: $0 <build folder> <output folder> [--version x.y.z] [--portable-only]" >&2; exit 2; }
[[ $# -ge 2 ]] || usage
build=$(cd "$1" && pwd)
mkdir -p "$2"
output=$(cd "$2" && pwd)
shift 2
version=
portable_only=false
while [[ $# -gt 0 ]]; do
  case $1 in
    --version) [[ $# -ge 2 ]] || usage; version=$2; shift 2 ;;
    --portable-only) portable_only=true; shift ;;
    *) usage ;;
  esac
done
[[ -f $build/CMakeCache.txt ]] || { echo "$build is not a configured native build folder" >&2; exit 1; }
program="$build/$name"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

program_version() {
  "$1" --invoke 'plugin:app|version' '{}' 2>/dev/null | tr -d '"'
}

# Rebuilds the program as another version, keeps that copy and restores the folder's own program.
build_as_version() {
  local wanted=$1 kept="$work/$name-$1"
  [[ $wanted =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version needs x.y.z, not \"$wanted\"" >&2; exit 2; }
  own_version=$(sed -n 's/^TALVO_APP_VERSION:STRING=//p' "$build/CMakeCache.txt")
  previous="$build/.$name.previous"
  [[ -x $program ]] && cp -p "$program" "$previous"
  restore() {
    cmake "$build" -DTALVO_APP_VERSION="$own_version" >/dev/null
    if [[ -f $previous ]]; then mv -f "$previous" "$program"; fi
  }
  trap 'restore; rm -rf "$work"' EXIT
  cmake "$build" -DTALVO_APP_VERSION="$wanted" >/dev/null
  cmake --build "$build" --target "$name" talvo_icons -j"${JOBS:-2}" >/dev/null
  cp -p "$program" "$kept"
  restore
  trap 'rm -rf "$work"' EXIT
  program=$kept
}

# The icons are a target of their own: a folder built for the program alone does not have them yet.
cmake --build "$build" --target talvo_icons >/dev/null
[[ -n $version ]] && build_as_version "$version"
[[ -x $program ]] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
[[ -f $build/$module ]] || { echo "no window module at $build/$module: build it first (make build)" >&2; exit 1; }
version=$(program_version "$program")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "cannot read the version of $program" >&2; exit 1; }
arch=$(uname -m)

# Portable bundle folder and its update archive: the stripped program and window module with the build
# folder's icons.
mkdir -p "$work/bin"
install -m 0755 "$program" "$work/bin/$name"
install -m 0644 "$build/$module" "$work/bin/$module"
strip --strip-unneeded "$work/bin/$name" "$work/bin/$module"
cp -R "$build/icons" "$work/bin/icons"
"$root/native/packaging/make-bundle.sh" "$work/bin/$name" "$work/out" "$arch" >/dev/null
rm -rf "${output:?}/$name"
mv "$work/out/$name" "$output/$name"
"$root/packaging/write-licences.sh" "$output/$name/licences"
archive="$output/$name-$version-linux-$arch.tar.gz"
tar -C "$output" --sort=name --owner=0 --group=0 --numeric-owner -czf "$archive" "$name"
echo "$output/$name"
echo "$archive"
$portable_only && exit 0

"$root/packaging/make-deb.sh" "$build" "$program" "$version" "$output"
