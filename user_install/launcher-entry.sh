#!/usr/bin/env bash
# The launcher entries of the user installs, one per install folder, in the
# desktop's applications folder:
#
#   launcher-entry.sh find APPLICATIONS FOLDER   the entries that start FOLDER's program
#   launcher-entry.sh new APPLICATIONS FOLDER    a free name for FOLDER's entry
#   launcher-entry.sh write sim|serial NAME COMMAND ICON
#                                                an entry, on standard output, that starts
#                                                COMMAND (the user install's and the package's)
#
# ~/armilo's entry is armilo.desktop, as it always was; another folder's is
# named after the folder (~/robots/serial -> armilo-robots-serial.desktop,
# /opt/robot 2 -> armilo-opt-robot-2.desktop), so that installing into it
# never replaces another folder's entry.
set -euo pipefail

usage="usage: launcher-entry.sh find|new APPLICATIONS FOLDER, or write sim|serial NAME COMMAND ICON"
command=${1:?$usage}

if [ "$command" = write ]; then
  [ $# -eq 5 ] || { echo "$usage" >&2; exit 2; }
  case $2 in
    serial)
      comment="Teach and replay the positions of a fischertechnik Industry Robot"
      comment_de="Positionen eines fischertechnik-Industrieroboters einlernen und abfahren" ;;
    sim)
      comment="Practise teaching on a simulated fischertechnik Industry Robot"
      comment_de="Das Einlernen an einem simulierten fischertechnik-Industrieroboter üben" ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  cat <<ENTRY
[Desktop Entry]
Type=Application
Name=$3
Name[de]=$3
GenericName=Robot teach-in
GenericName[de]=Teach-in für Roboter
Comment=$comment
Comment[de]=$comment_de
Keywords=robot;teach-in;fischertechnik;industry robot;script;
Keywords[de]=Roboter;Teach-in;fischertechnik;Industrieroboter;Skript;
Exec=$4 %f
Icon=$5
Terminal=false
MimeType=text/x-armilo-script;
Categories=Education;Engineering;
ENTRY
  exit 0
fi

applications=${2:?$usage}
folder=${3:?$usage}

case $command in
  find)
    for entry in "$applications"/armilo*.desktop; do
      [ -f "$entry" ] || continue
      if grep -qxF "Path=$folder" "$entry"; then
        echo "$entry"
      fi
    done
    ;;
  new)
    # A folder in the home folder is named by its path from there.
    relative=$folder
    case $folder in
      "$HOME"/*) relative=${folder#"$HOME"/} ;;
    esac
    slug=$(printf '%s' "$relative" | sed 's/[^A-Za-z0-9]\{1,\}/-/g; s/^-//; s/-$//')
    candidates=("armilo-$slug.desktop")
    if [ "$folder" = "$HOME/armilo" ]; then
      candidates=(armilo.desktop "${candidates[@]}")
    fi
    for name in "${candidates[@]}"; do
      if [ ! -e "$applications/$name" ]; then
        echo "$applications/$name"
        exit 0
      fi
    done
    number=2
    while [ -e "$applications/armilo-$slug-$number.desktop" ]; do
      number=$((number + 1))
    done
    echo "$applications/armilo-$slug-$number.desktop"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
