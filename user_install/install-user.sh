#!/usr/bin/env bash
# Installs Armilo for the current user: the program, the hardware library of
# choice and (for the serial interface) its settings file in one folder the
# user can write, and a launcher entry in the desktop's menu, which starts
# the program through armilo-start so that its standard error is kept in
# armilo.log in that folder. The scripts' file type and its icon go into the
# user's data folder, shared by every install of the user.
#
#   install-user.sh BUILD_FOLDER sim|serial [FOLDER]    (FOLDER: ~/armilo)
#
# The program keeps its settings file Armilo.INI in that folder; an existing
# one, and an existing kelvio40-serial.conf, are kept. Each folder has a
# launcher entry of its own: installing into another folder adds one, named
# after the folder, and installing into the same folder again replaces its own.
set -euo pipefail

build=${1:?usage: install-user.sh BUILD_FOLDER sim|serial [FOLDER]}
library=${2:?usage: install-user.sh BUILD_FOLDER sim|serial [FOLDER]}
folder=${3:-$HOME/armilo}
source=$(cd "$(dirname "$0")" && pwd)
# ~/armilo/ is ~/armilo: one folder, one entry.
while [ "${#folder}" -gt 1 ] && [ "${folder%/}" != "$folder" ]; do folder=${folder%/}; done

case $library in
  sim) from=$build/libkelvio40.so ;;
  serial) from=$build/serial_interface/libkelvio40.so ;;
  *) echo "LIBRARY must be sim or serial, not '$library'" >&2; exit 2 ;;
esac
# The folder goes into the launcher entry as it stands: no characters that
# the entry's quoting would have to escape.
case $folder in
  /*) ;;
  *) echo "the folder must be an absolute path: $folder" >&2; exit 2 ;;
esac
if [[ $folder =~ [^A-Za-z0-9._/+@,\ -] ]]; then
  echo "the folder's name may hold letters, digits, blanks and . _ / + @ , - only: $folder" >&2
  exit 2
fi
for file in "$build/armilo" "$from" "$build/armilo.png" "$build/armilo_en.qm" \
  "$build/icons/hicolor/scalable/apps/armilo.svg"; do
  [ -f "$file" ] || { echo "missing $file: build first (make build)" >&2; exit 1; }
done

mkdir -p "$folder"
install -m 755 "$build/armilo" "$folder/armilo"
install -m 644 "$from" "$folder/libkelvio40.so"
install -m 644 "$build/armilo.png" "$folder/armilo.png"
install -m 644 "$build/armilo_en.qm" "$folder/armilo_en.qm"
install -m 755 "$source/armilo-start" "$folder/armilo-start"
if [ "$library" = serial ] && [ ! -e "$folder/kelvio40-serial.conf" ]; then
  install -m 644 "$source/kelvio40-serial.conf" "$folder/kelvio40-serial.conf"
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}
# The scripts' file type, so that a file manager shows them as Armilo's and
# opens them with it, and its icon in the theme.
install -D -m 644 "$source/armilo.xml" "$data/mime/packages/armilo.xml"
command -v update-mime-database >/dev/null && update-mime-database "$data/mime" || true
(cd "$build/icons" && find hicolor -name 'armilo.*' -type f) | while IFS= read -r icon; do
  install -D -m 644 "$build/icons/$icon" "$data/icons/$icon"
done

applications=$data/applications
mkdir -p "$applications"
entry=$("$source/launcher-entry.sh" find "$applications" "$folder" | head -n 1)
if [ -z "$entry" ]; then
  entry=$("$source/launcher-entry.sh" new "$applications" "$folder")
fi
# ~/armilo is plain "Armilo"; any other folder is named in the menu, so that
# two installs can be told apart there.
name=Armilo
if [ "$folder" != "$HOME/armilo" ]; then
  case $folder in
    "$HOME"/*) name="Armilo (~${folder#"$HOME"})" ;;
    *) name="Armilo ($folder)" ;;
  esac
fi
# Written and checked beside the menu, then moved into place in one step.
staging=$(mktemp -d "$applications/.armilo.XXXXXX")
trap 'rm -rf "$staging"' EXIT
{
  "$source/launcher-entry.sh" write "$library" "$name" "\"$folder/armilo-start\"" "$folder/armilo.png"
  echo "Path=$folder"
} >"$staging/armilo.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$staging/armilo.desktop"
fi
mv "$staging/armilo.desktop" "$entry"
command -v update-desktop-database >/dev/null && update-desktop-database -q "$applications" || true

echo "Armilo installed in $folder with the $library library; menu entry $entry"
echo "Started from the menu, it keeps its error output in $folder/armilo.log"
if [ "$library" = serial ]; then
  echo "Serial ports: $folder/kelvio40-serial.conf"
fi
