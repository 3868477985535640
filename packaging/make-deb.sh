#!/usr/bin/env bash
# Makes the Debian package from a configured native build folder:
#   make-deb.sh <build folder> <program> <version> <output folder>
# The files are those `cmake --install` puts under /usr (program, its window module in
# /usr/lib/talvo-games-and-clubs, desktop entry, hicolor icons), with
# `program` as the executable and the licence texts in /usr/share/doc; the dependencies are the Debian
# packages of the shared libraries the program and its module link (dpkg-shlibdeps). The package has no
# maintainer scripts: removing it never touches the users' own data folders, and Debian's triggers
# refresh the desktop and icon caches.
set -euo pipefail
[[ $# -eq 4 ]] || { echo "usage: $0 <build folder> <program> <version> <output folder>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$1 program=$2 version=$3 output=$4
name=talvo-games-and-clubs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/root"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
# The install step refreshes the desktop database of the folder it installs to; the system's own is
# made on the target machine.
rm -f "$stage/usr/share/applications/mimeinfo.cache"
# The entry names the program where the build folder's own install prefix puts it; here it is /usr.
sed -i "s|^Exec=.*|Exec=\"/usr/bin/$name\" %u|" "$stage/usr/share/applications/$name.desktop"
install -m 0755 "$program" "$stage/usr/bin/$name"
module="$stage/usr/lib/$name/talvo-window.so"
strip --strip-unneeded "$stage/usr/bin/$name" "$module"
"$here/write-licences.sh" "$stage/usr/share/doc/$name"
gzip -9n "$stage/usr/share/doc/$name/third-party-licences.txt"

mkdir -p "$work/debian" "$stage/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O --warnings=0 -e"$stage/usr/bin/$name" -e"$module" | sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "dpkg-shlibdeps found no dependencies of $program" >&2; exit 1; }
arch=$(dpkg --print-architecture)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" "$here/control.in" > "$stage/DEBIAN/control"
package="$output/${name}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
