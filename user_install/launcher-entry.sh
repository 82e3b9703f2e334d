#!/usr/bin/env bash
# The launcher entries of the user installs, one per install folder, in the
# desktop's applications folder:
#
#   launcher-entry.sh find APPLICATIONS FOLDER   the entries that start FOLDER's program
#   launcher-entry.sh new APPLICATIONS FOLDER    a free name for FOLDER's entry
#
# ~/armilo's entry is armilo.desktop, as it always was; another folder's is
# named after the folder (~/robots/serial -> armilo-robots-serial.desktop,
# /opt/robot 2 -> armilo-opt-robot-2.desktop), so that installing into it
# never replaces another folder's entry.
set -euo pipefail

command=${1:?usage: launcher-entry.sh find|new APPLICATIONS FOLDER}
applications=${2:?usage: launcher-entry.sh find|new APPLICATIONS FOLDER}
folder=${3:?usage: launcher-entry.sh find|new APPLICATIONS FOLDER}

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
    echo "usage: launcher-entry.sh find|new APPLICATIONS FOLDER" >&2
    exit 2
    ;;
esac
