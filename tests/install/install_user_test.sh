#!/usr/bin/env bash
# The user install into a temporary home: the program, the chosen library,
# the icon and the serial settings in one folder, a valid launcher entry
# that starts that program and keeps its error output in a bounded log that
# can be read while the program runs, installs that swap the library or
# repeat it and keep the user's settings, a second folder with a launcher
# entry of its own, removing one install without touching the other or the
# user's files, and refusals of what it cannot install. The entry names the
# program in German and English and opens the scripts' file type, which the
# install puts into the user's data folder with its icon; folders whose
# names begin alike keep their own entries.
set -euo pipefail
build=$1
source=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

data=$home/.local/share
install() { HOME=$home XDG_DATA_HOME=$data "$source/user_install/install-user.sh" "$build" "$@"; }
uninstall() { HOME=$home XDG_DATA_HOME=$data "$source/user_install/uninstall-user.sh" "$@"; }
entries() { ls "$home/.local/share/applications" | grep '\.desktop$' | sort | tr '\n' ' '; }

folder="$home/my robot/armilo"
install serial "$folder" >/dev/null
entry=$home/.local/share/applications/armilo-my-robot-armilo.desktop
[ -x "$folder/armilo" ] || fail "no program"
cmp -s "$folder/libkelvio40.so" "$build/serial_interface/libkelvio40.so" || fail "not the serial library"
[ "$(head -c 8 "$folder/armilo.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG icon"
cmp -s "$folder/armilo_en.qm" "$build/armilo_en.qm" || fail "no English translation"
grep -q '^COM1 = /dev/ttyS0$' "$folder/kelvio40-serial.conf" || fail "no serial settings"
[ -f "$entry" ] || fail "no launcher entry"
said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "launcher entry not valid: $said"
grep -qx "Exec=\"$folder/armilo-start\" %f" "$entry" || fail "Exec does not start the installed program"
grep -qx "Icon=$folder/armilo.png" "$entry" || fail "Icon is not the installed icon"
grep -qx "Path=$folder" "$entry" || fail "Path is not the program folder"
grep -qx "Name=Armilo (~/my robot/armilo)" "$entry" || fail "the menu does not name the folder"
for key in "Name\[de\]=Armilo (~/my robot/armilo)" "GenericName\[de\]=Teach-in für Roboter" \
  "Comment\[de\]=.*Industrieroboter.*" "Keywords=.*robot.*" "Keywords\[de\]=.*Roboter.*" \
  "MimeType=text/x-armilo-script;"; do
  grep -qx "$key" "$entry" || fail "the entry lacks $key"
done
# The scripts' file type in the user's data folder, with its icon.
touch "$home/lesson.RB3"
[ "$(XDG_DATA_HOME=$data xdg-mime query filetype "$home/lesson.RB3")" = text/x-armilo-script ] ||
  fail "a script is not known as one: $(XDG_DATA_HOME=$data xdg-mime query filetype "$home/lesson.RB3")"
shared_files="$data/mime/packages/armilo.xml $data/icons/hicolor/scalable/apps/armilo.svg
  $data/icons/hicolor/16x16/apps/armilo.png $data/icons/hicolor/256x256/apps/armilo.png"
for file in $shared_files; do [ -f "$file" ] || fail "not installed: $file"; done

# The launcher's command, as the menu runs it, with a stand-in for the
# program that writes a reason and then far more than the log keeps: the log
# in the folder begins with the reason, stops at its bound, and the program
# ran to its end all the same. The next start keeps the one before.
# The menu gives no file for %f: the field goes.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %f$//')
cat >"$folder/armilo" <<'PROGRAM'
#!/bin/sh
echo "libkelvio40 (serial interface): COM1 (/dev/ttyS0): no such device ($1)" >&2
i=0
while [ $i -lt 40000 ]; do
  echo "line $i: some more of what a program might say on standard error" >&2
  i=$((i + 1))
done
touch "$(dirname "$0")/ran-to-the-end"
PROGRAM
chmod 755 "$folder/armilo"
(cd / && sh -c "$exec_line first") || fail "the launcher's command failed"
log="$folder/armilo.log"
[ -f "$folder/ran-to-the-end" ] || fail "the program did not run to its end"
head -n 1 "$log" | grep -q "no such device (first)" || fail "the log does not begin with the reason"
size=$(wc -c <"$log")
[ "$size" -le $((1048576 + 100)) ] || fail "the log holds $size bytes, more than its bound"
[ "$size" -ge 1000000 ] || fail "the log holds only $size bytes"
tail -n 1 "$log" | grep -q "not kept" || fail "the log does not say that output was dropped"
sh -c "$exec_line second" || fail "the launcher's second start failed"
head -n 1 "$log" | grep -q "(second)" || fail "the second start's log"
head -n 1 "$log.old" | grep -q "(first)" || fail "the first start's log is not kept"

# The log is written line by line: a program that has said why and now
# waits (a box is open) has its reason in the log while it still runs. The
# stand-in waits until the test has seen it, at most 20 s.
cat >"$folder/armilo" <<'PROGRAM'
#!/bin/sh
echo "libkelvio40 (serial interface): the position may be off; home the robot" >&2
i=0
while [ ! -e "$(dirname "$0")/seen" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
echo "still running when seen: $( [ -e "$(dirname "$0")/seen" ] && echo yes || echo no)" >&2
PROGRAM
sh -c "$exec_line" &
launcher=$!
seen=no
for _ in $(seq 100); do
  if grep -q "home the robot" "$log" 2>/dev/null; then seen=yes; break; fi
  sleep 0.1
done
touch "$folder/seen"
wait $launcher || fail "the launcher's third start failed"
rm -f "$folder/seen"
[ $seen = yes ] || fail "the log stays empty while the program runs"
grep -qx "still running when seen: yes" "$log" || fail "the program's end came before the log"

# Again with the serial library, and then with the simulated one: the
# user's serial settings and the program's settings stay, and the folder
# keeps its one launcher entry.
echo "COM1 = /dev/ttyUSB0" >"$folder/kelvio40-serial.conf"
printf '[Common]\r\nRobModel=Rob5\r\n' >"$folder/Armilo.INI"
cp "$folder/Armilo.INI" "$home/settings-before"
for library in serial sim; do
  install $library "$folder" >/dev/null
  grep -qx "COM1 = /dev/ttyUSB0" "$folder/kelvio40-serial.conf" ||
    fail "serial settings overwritten by the $library install"
  cmp -s "$folder/Armilo.INI" "$home/settings-before" || fail "Armilo.INI changed by the $library install"
  [ "$(entries)" = "armilo-my-robot-armilo.desktop " ] || fail "entries after reinstalling: $(entries)"
done
cmp -s "$folder/libkelvio40.so" "$build/libkelvio40.so" || fail "not the simulated library"

# A second install into the default folder adds its own entry, and the
# menu tells the two apart; the first stays as it was.
cp "$entry" "$home/entry-before"
install serial >/dev/null
second=$home/.local/share/applications/armilo.desktop
[ "$(entries)" = "armilo-my-robot-armilo.desktop armilo.desktop " ] ||
  fail "entries after a second folder: $(entries)"
cmp -s "$entry" "$home/entry-before" || fail "the first install's entry changed"
said=$(desktop-file-validate "$second" 2>&1) && [ -z "$said" ] || fail "second launcher entry not valid: $said"
grep -qx "Exec=\"$home/armilo/armilo-start\" %f" "$second" || fail "the second entry starts another program"
grep -qx "Name=Armilo" "$second" || fail "the default folder's name in the menu"

# Removing the first install removes its program and entry, keeps the
# user's script and settings in its folder, and leaves the second alone.
echo "     0     0     0     0" >"$folder/work.RB3"
uninstall "$folder" >/dev/null
[ "$(entries)" = "armilo.desktop " ] || fail "entries after removing the first: $(entries)"
for file in $shared_files; do [ -f "$file" ] || fail "removed while another install needs it: $file"; done
for file in armilo libkelvio40.so armilo_en.qm armilo.png armilo-start armilo.log; do
  [ ! -e "$folder/$file" ] || fail "$file left behind"
done
[ -f "$folder/work.RB3" ] && [ -f "$folder/Armilo.INI" ] && [ -f "$folder/kelvio40-serial.conf" ] ||
  fail "the user's files went with the install"
[ -x "$home/armilo/armilo" ] || fail "the second install's program went too"
# A folder with nothing of the user's goes with its install.
rm "$home/armilo/kelvio40-serial.conf"
uninstall >/dev/null
[ ! -e "$home/armilo" ] || fail "the emptied folder stays"
[ "$(entries)" = "" ] || fail "entries after removing both: $(entries)"
for file in $shared_files; do [ ! -e "$file" ] || fail "left behind by the last install: $file"; done

# Folders whose names begin alike, or whose names make the same entry name,
# each keep their own entry: ~/armilo after ~/armilo-serial takes nothing
# over, ~/armilo/ is ~/armilo, and removing ~/armilo leaves the other.
install serial "$home/armilo-serial" >/dev/null
cp "$home/.local/share/applications/armilo-armilo-serial.desktop" "$home/entry-before"
install sim "$home/armilo" >/dev/null
install sim "$home/armilo/" >/dev/null
install sim "$home/robots/serial" >/dev/null
install sim "$home/robots-serial" >/dev/null
[ "$(entries)" = "armilo-armilo-serial.desktop armilo-robots-serial-2.desktop armilo-robots-serial.desktop armilo.desktop " ] ||
  fail "entries of folders named alike: $(entries)"
cmp -s "$home/.local/share/applications/armilo-armilo-serial.desktop" "$home/entry-before" ||
  fail "~/armilo took over ~/armilo-serial's entry"
grep -qx "Path=$home/robots-serial" "$home/.local/share/applications/armilo-robots-serial-2.desktop" ||
  fail "the second folder of the same entry name"
uninstall "$home/armilo/" >/dev/null
[ -x "$home/armilo-serial/armilo" ] || fail "removing ~/armilo removed ~/armilo-serial's program"
[ "$(entries)" = "armilo-armilo-serial.desktop armilo-robots-serial-2.desktop armilo-robots-serial.desktop " ] ||
  fail "entries after removing ~/armilo: $(entries)"

# Refused: an unknown library, a relative folder, a folder the entry cannot quote.
for args in "usb $home/a" "sim relative/folder" "sim $home/quote\"d"; do
  # shellcheck disable=SC2086
  if install $args >/dev/null 2>&1; then fail "installed with: $args"; fi
done
echo "user install: ok"
