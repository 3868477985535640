#!/bin/sh
# Registers a build of the program as this user's handler of "talvo:" links (sign-in completion and
# "Open launcher" from the browser): a desktop entry with x-scheme-handler/talvo, made the default.
#   register-url-scheme.sh <path of talvo-games-and-clubs>
set -eu
[ $# -eq 1 ] && [ -x "$1" ] || { echo "usage: $0 <path of talvo-games-and-clubs>" >&2; exit 2; }
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry=talvo-games-and-clubs.desktop
mkdir -p "$applications"

# Desktop-entry quoting: the path in double quotes, with \ " ` $ escaped (and \ doubled once more).
quoted=$(printf '%s' "$program" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g')
while IFS= read -r line; do
  case $line in
    Exec=*) printf 'Exec="%s" %%u\n' "$quoted" ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "$here/talvo-games-and-clubs.desktop.in" > "$applications/$entry"

# The icons the entry names (Icon=), made by the build beside the program.
if [ -d "$(dirname "$program")/icons/hicolor" ]; then
  mkdir -p "${XDG_DATA_HOME:-$HOME/.local/share}/icons"
  cp -R "$(dirname "$program")/icons/hicolor" "${XDG_DATA_HOME:-$HOME/.local/share}/icons/"
fi

if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default "$entry" x-scheme-handler/talvo
elif command -v gio >/dev/null 2>&1; then
  gio mime x-scheme-handler/talvo "$entry" >/dev/null
fi
if command -v update-desktop-database >/dev/null 2>&1; then update-desktop-database -q "$applications" || true; fi
echo "talvo: links now open $program"
