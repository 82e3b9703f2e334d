#!/usr/bin/env bash
# The user install into a temporary home: the program, the chosen library,
# the icon and the serial settings in one folder, a valid launcher entry
# that starts that program and keeps its error output in a bounded log, a
# second install that swaps the library and keeps the user's settings, and
# refusals of what it cannot install.
set -euo pipefail
build=$1
source=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

install() { HOME=$home XDG_DATA_HOME= "$source/user_install/install-user.sh" "$build" "$@"; }

folder="$home/my robot/armilo"
install serial "$folder" >/dev/null
entry=$home/.local/share/applications/armilo.desktop
[ -x "$folder/armilo" ] || fail "no program"
cmp -s "$folder/libkelvio40.so" "$build/serial_interface/libkelvio40.so" || fail "not the serial library"
[ "$(head -c 8 "$folder/armilo.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG icon"
grep -q '^COM1 = /dev/ttyS0$' "$folder/kelvio40-serial.conf" || fail "no serial settings"
[ -f "$entry" ] || fail "no launcher entry"
desktop-file-validate "$entry" || fail "launcher entry not valid"
grep -qx "Exec=\"$folder/armilo-start\"" "$entry" || fail "Exec does not start the installed program"
grep -qx "Icon=$folder/armilo.png" "$entry" || fail "Icon is not the installed icon"
grep -qx "Path=$folder" "$entry" || fail "Path is not the program folder"

# The launcher's command, as the menu runs it, with a stand-in for the
# program that writes a reason and then far more than the log keeps: the log
# in the folder begins with the reason, stops at its bound, and the program
# ran to its end all the same. The next start keeps the one before.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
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

# Again with the simulated library: the user's serial settings stay.
echo "COM1 = /dev/ttyUSB0" >"$folder/kelvio40-serial.conf"
install sim "$folder" >/dev/null
cmp -s "$folder/libkelvio40.so" "$build/libkelvio40.so" || fail "not the simulated library"
grep -qx "COM1 = /dev/ttyUSB0" "$folder/kelvio40-serial.conf" || fail "settings overwritten"

# Refused: an unknown library, a relative folder, a folder the entry cannot quote.
for args in "usb $home/a" "sim relative/folder" "sim $home/quote\"d"; do
  # shellcheck disable=SC2086
  if install $args >/dev/null 2>&1; then fail "installed with: $args"; fi
done
echo "user install: ok"
