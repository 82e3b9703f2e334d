#!/usr/bin/env bash
# Removes what install-user.sh put into FOLDER and that folder's launcher
# entry, and nothing else: the user's scripts and settings stay in the
# folder, which goes only when nothing else is left in it. Another folder's
# install and its entry are untouched; the scripts' file type and its icon,
# which every install of the user shares, go with the last one.
#
#   uninstall-user.sh [FOLDER]    (FOLDER: ~/armilo)
set -euo pipefail

folder=${1:-$HOME/armilo}
source=$(cd "$(dirname "$0")" && pwd)
while [ "${#folder}" -gt 1 ] && [ "${folder%/}" != "$folder" ]; do folder=${folder%/}; done
data=${XDG_DATA_HOME:-$HOME/.local/share}
applications=$data/applications

removed=0
while IFS= read -r entry; do
  [ -n "$entry" ] || continue
  rm -f -- "$entry"
  echo "removed the launcher entry $entry"
  removed=1
done < <("$source/launcher-entry.sh" find "$applications" "$folder")
if [ "$removed" = 1 ] && command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$applications" || true
fi
if [ "$removed" = 1 ] && ! compgen -G "$applications/armilo*.desktop" >/dev/null; then
  rm -f -- "$data/mime/packages/armilo.xml"
  command -v update-mime-database >/dev/null && update-mime-database "$data/mime" || true
  find "$data/icons/hicolor" -name 'armilo.*' -type f -delete 2>/dev/null || true
fi

if [ ! -d "$folder" ]; then
  echo "nothing installed in $folder"
  exit 0
fi
for file in armilo libkelvio40.so armilo_en.qm armilo.png armilo-start armilo.log armilo.log.old \
  .armilo.log.lock; do
  rm -f -- "${folder:?}/$file"
done
if rmdir -- "$folder" 2>/dev/null; then
  echo "removed $folder"
else
  echo "kept $folder: it holds your files (scripts, settings):"
  ls -A -- "$folder" | sed 's/^/  /'
fi
