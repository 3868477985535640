#!/usr/bin/env bash
# Publishes a portable archive made by scripts/package.sh as the newest update on the local platform:
#   scripts/release.sh <talvo-games-and-clubs-<version>-linux-<arch>.tar.gz> [--notes "What changed"]
# The version is read from the program inside the archive, so the signature's trusted comment
# (timestamp, file, version) always names the version the archive really holds. The platform's data
# folder is platform/.data or $TALVO_PLATFORM_DATA; its minisign key signs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=talvo-games-and-clubs

usage() { echo "usage: $0 <$name-<version>-linux-<arch>.tar.gz> [--notes <text>]" >&2; exit 2; }
[[ $# -ge 1 ]] || usage
archive=$(realpath "$1")
shift
notes=
while [[ $# -gt 0 ]]; do
  case $1 in
    --notes) [[ $# -ge 2 ]] || usage; notes=$2; shift 2 ;;
    *) usage ;;
  esac
done
[[ -f $archive ]] || { echo "no archive at $archive" >&2; exit 1; }
[[ $(basename "$archive") =~ ^$name-[0-9]+\.[0-9]+\.[0-9]+-linux-([a-z0-9_]+)\.tar\.gz$ ]] ||
  { echo "$(basename "$archive") is not named like $name-<version>-linux-<arch>.tar.gz" >&2; exit 1; }
arch=${BASH_REMATCH[1]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$archive" -C "$work" "$name/$name" "$name/.talvo-bundle" ||
  { echo "$archive does not hold a $name bundle folder" >&2; exit 1; }
version=$("$work/$name/$name" --invoke 'plugin:app|version' '{}' 2>/dev/null | tr -d '"') || true
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "cannot read the program's version in $archive" >&2; exit 1; }
[[ $(basename "$archive") == "$name-$version-linux-$arch.tar.gz" ]] ||
  { echo "$archive holds version $version, not the one its name says" >&2; exit 1; }

cd "$root/platform"
exec node --import tsx update/release.ts --version "$version" --notes "$notes" --target linux --arch "$arch" "$archive"
