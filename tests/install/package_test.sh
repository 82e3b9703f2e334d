#!/usr/bin/env bash
# The Debian package, made by CPack from this build into a temporary folder:
# named by the project's version, which the changelog's latest entry has too;
# its dependencies from the shared libraries; clean for lintian (no error, no
# warning), desktop-file-validate, appstreamcli and man; its files those the
# docs/installing.md lists; the scripts' file type known to xdg-mime. Then its tree,
# unpacked into a temporary root, started under Xvfb and openbox as a normal
# user: each start command makes its program folder in that user's home,
# shows the main window of the program beside its own library, with the
# program folder current and the log in it, and after the window is closed
# the settings are there, each kind's in its own folder and none in the tree.
#
#   package_test.sh BUILD_FOLDER SOURCE_FOLDER VERSION
set -euo pipefail
build=$1
source=$2
version=$3
scratch=$(mktemp -d)
chmod 755 "$scratch"
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# The package, and what its control file says.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$scratch/out/armilo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$scratch/out")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
[ "$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)" = "$version" ] ||
  fail "packaging/changelog's latest entry is not for $version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6 (>=' || fail "Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libsystemd0' || fail "the serial library's dependency"
dpkg-deb -f "$deb" Recommends | grep -q 'rtkit' || fail "rtkit is not recommended"
# No maintainer script: removing, purging or upgrading the package runs
# nothing of its own, so no user's folder can be touched.
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's#^\./##' | grep . | sort | tr '\n' ' ')" = "conffiles control md5sums " ] ||
  fail "control files: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t | tr '\n' ' ')"
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 as Debian ships it"

# lintian: no error and no warning.
lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$scratch/lintian.log")"
if grep -E '^[EW]: ' "$scratch/lintian.log"; then fail "lintian has more to say"; fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
chmod 755 "$root"

# The files, as docs/installing.md lists them ("The package installs these files").
listed=$(awk '/^The package installs these files/ { on = 1; next }
              on && /^    \// { sub(/^    /, ""); print; seen = 1; next }
              on && seen { exit }' "$source/docs/installing.md")
[ -n "$listed" ] || fail "the file list of docs/installing.md could not be read"
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { path = substr($6, 2); if ($1 ~ /^l/) path = path " -> " $8; print path }')
[ "$(sort <<<"$listed")" = "$(sort <<<"$packaged")" ] ||
  fail "the package's files are not those docs/installing.md lists: $(diff <(sort <<<"$listed") <(sort <<<"$packaged"))"

# The checkers of the desktop: each says nothing.
for entry in "$root"/usr/share/applications/*.desktop; do
  said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "desktop-file-validate $entry: $said"
done
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli: $(cat "$scratch/appstream.log")"
if grep -E '^[EWIP]: ' "$scratch/appstream.log"; then fail "appstreamcli has more to say"; fi
for page in "$root"/usr/share/man/man1/armilo.1.gz "$root"/usr/share/man/de/man1/armilo.1.gz; do
  said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) && [ -z "$said" ] ||
    fail "man --warnings $page: $said"
done
LC_ALL=C.UTF-8 man -E UTF-8 -l "$root"/usr/share/man/de/man1/armilo-simulator.1.gz 2>/dev/null |
  grep -q BEZEICHNUNG || fail "the German manual page of armilo-simulator"

# The scripts' file type: well-formed, compiled by update-mime-database with
# its parent, icon, globs and both comments, and what xdg-mime answers for a
# script in a data folder that holds it (a desktop of no known kind, so that
# xdg-mime asks the shared MIME database).
data=$scratch/data
install -D -m 644 "$root/usr/share/mime/packages/armilo.xml" "$data/mime/packages/armilo.xml"
xmllint --noout "$data/mime/packages/armilo.xml" || fail "the MIME XML is not well-formed"
XDG_DATA_HOME=$data update-mime-database "$data/mime" || fail "update-mime-database"
grep -qx 'text/x-armilo-script text/plain' "$data/mime/subclasses" || fail "not a kind of text/plain"
grep -qx 'text/x-armilo-script:armilo' "$data/mime/icons" || fail "no icon"
[ "$(grep -c '^50:text/x-armilo-script:\*\.rb[1-9]$' "$data/mime/globs2")" = 9 ] || fail "not *.RB1 to *.RB9"
grep -q '<comment xml:lang="de">Armilo-Roboterskript</comment>' "$data/mime/text/x-armilo-script.xml" &&
  grep -q '<comment>Armilo robot script</comment>' "$data/mime/text/x-armilo-script.xml" || fail "comments"
touch "$scratch/lesson.RB3" "$scratch/lesson.txt"
query() {
  env -u DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$1"
}
[ "$(query "$scratch/lesson.RB3")" = text/x-armilo-script ] || fail "xdg-mime: $(query "$scratch/lesson.RB3")"
[ "$(query "$scratch/lesson.txt")" = text/plain ] || fail "xdg-mime on a text file: $(query "$scratch/lesson.txt")"

# The tree started as a normal user: root runs it as nobody.
user=$(id -un)
if [ "$(id -u)" = 0 ]; then user=nobody; fi
as_user() {
  if [ "$user" = "$(id -un)" ]; then "$@"; else setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"; fi
}
home=$scratch/home
mkdir -p "$home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
chown "$user:$(id -g "$user")" "$home" "$scratch/runtime"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
started+=($!)
for _ in $(seq 150); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(head -n 1 "$scratch/display")
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# The program file's process once it runs.
program_pid() {
  for _ in $(seq 300); do
    for proc in /proc/[0-9]*; do
      [ "$(readlink "$proc/exe" 2>/dev/null)" = "$1" ] && { echo "${proc#/proc/}"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Starts COMMAND, sees its main window, its library (the one named NAME) and
# its folder, and closes it.
start_and_close() {
  local command=$1 kind=$2 name=$3 folder=$4 pid window
  as_user env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$scratch/runtime" "$root/usr/bin/$command" >"$scratch/$command.out" 2>&1 &
  local launcher=$!
  started+=($launcher)
  pid=$(program_pid "$root/usr/lib/armilo/$kind/armilo") || fail "$command: no program runs: $(cat "$scratch/$command.out")"
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name 'Industry Robots' | head -n 1) ||
    fail "$command: no main window"
  [ "$(xdotool getwindowname "$window")" = "Armilo für Industry Robots [Neu]" ] ||
    fail "$command: the window is $(xdotool getwindowname "$window")"
  [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] || fail "$command: the current folder is $(readlink "/proc/$pid/cwd")"
  grep -q " $root/usr/lib/armilo/$kind/libkelvio40.so$" "/proc/$pid/maps" || fail "$command: not its own library"
  grep -qaF "libkelvio40 ($name interface)" "$root/usr/lib/armilo/$kind/libkelvio40.so" ||
    fail "$command: its library is not the $name interface"
  [ -f "$folder/armilo.log" ] || fail "$command: no log in $folder"
  [ "$(stat -c %U "$folder")" = "$user" ] || fail "$command: $folder is not the user's"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  for _ in $(seq 300); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
  [ ! -d "/proc/$pid" ] || fail "$command: still runs after its window was closed"
  wait "$launcher" || fail "$command: ended with $?"
  [ -f "$folder/Armilo.INI" ] || fail "$command: no settings in $folder: $(ls -A "$folder")"
}
start_and_close armilo serial serial "$home/Armilo"
start_and_close armilo-simulator simulator simulated "$home/Armilo-Simulator"
# A folder of the user's choice, named first.
as_user env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
  "$root/usr/bin/armilo-simulator" --program-folder "$home/class 7b" >"$scratch/class.out" 2>&1 &
started+=($!)
pid=$(program_pid "$root/usr/lib/armilo/simulator/armilo") || fail "--program-folder: no program runs"
for _ in $(seq 300); do [ "$(readlink "/proc/$pid/cwd")" = "$home/class 7b" ] && break; sleep 0.1; done
[ "$(readlink "/proc/$pid/cwd")" = "$home/class 7b" ] || fail "--program-folder: current folder $(readlink "/proc/$pid/cwd")"
[ -f "$home/class 7b/armilo.log" ] || fail "--program-folder: no log"
kill "$pid"
[ "$(find "$home" -name Armilo.INI | LC_ALL=C sort | tr '\n' ' ')" = "$home/Armilo-Simulator/Armilo.INI $home/Armilo/Armilo.INI " ] ||
  fail "settings in the home: $(find "$home" -name Armilo.INI)"
[ -z "$(find "$root" -newer "$deb" -type f)" ] || fail "written into the package's tree: $(find "$root" -newer "$deb" -type f)"
echo "package: ok"
