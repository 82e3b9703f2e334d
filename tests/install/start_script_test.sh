#!/usr/bin/env bash
# The start script armilo-start with a stand-in for the program: the last
# line of standard error kept without a line end; a second and a third start
# while the first still runs never move or delete the log the first writes
# into, and the next start after them all moves it aside; a program folder
# named with --program-folder is made, holds the log, and its serial
# settings file comes before the one beside the library.
set -euo pipefail
source=$2
scratch=$(mktemp -d)
trap 'touch "$scratch/install/go"; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

install=$scratch/install
mkdir -p "$install"
cp "$source/user_install/armilo-start" "$install/armilo-start"
log=$install/armilo.log
# The stand-in says its first argument and what it was given; with `wait`
# it says its last line only once the test has made the file "go".
cat >"$install/armilo" <<'PROGRAM'
#!/bin/sh
here=$(dirname "$0")
echo "$1: started in $(pwd) with: $*" >&2
echo "$1: serial settings ${KELVIO40_SERIAL_SETTINGS:-beside the library}" >&2
if [ "${2-}" = wait ]; then
  touch "$here/$1.running"
  i=0
  while [ ! -e "$here/go" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  echo "$1: last line, still in the log" >&2
fi
printf '%s' "$1: a last line without a line end" >&2
PROGRAM
chmod 755 "$install/armilo"
start() { (cd / && "$install/armilo-start" "$@"); }
wait_for() {
  for _ in $(seq 200); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "$1 never came"
}

# The last line without a line end is kept, with one.
start first
tail -n 1 "$log" | grep -qx "first: a last line without a line end" ||
  fail "the last line is lost: $(tail -c 100 "$log")"
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "the log does not end with a line end"

# A start while another runs: the running program's log stays where it is,
# a third start does not delete it either, and both of them write into it.
start running wait &
running=$!
wait_for "$install/running.running"
start second
start third
touch "$install/go"
wait $running || fail "the running start failed"
for line in "running: last line, still in the log" "second: started" "third: started" \
  "another start of this folder still runs"; do
  grep -q "$line" "$log" || fail "not in the log: $line"
done
grep -q "first: a last line" "$log.old" || fail "the start before the running one is not kept"
# With none running, the next start moves the log aside again.
start fourth
grep -q "running: last line" "$log.old" || fail "the next start did not keep the log before"
head -n 1 "$log" | grep -q "^fourth: started" || fail "the next start's log: $(head -n 1 "$log")"

# A program folder of its own: made, the log kept there, the arguments handed
# on as they are; its serial settings file, once there, is the library's.
folder="$scratch/home/Armilo Simulator"
start --program-folder "$folder" lesson.RB3
[ -d "$folder" ] || fail "the program folder was not made"
grep -qx "\--program-folder: started in / with: --program-folder $folder lesson.RB3" "$folder/armilo.log" ||
  fail "the program was not started as asked: $(head -n 1 "$folder/armilo.log")"
grep -q "serial settings beside the library" "$folder/armilo.log" || fail "serial settings named"
head -n 1 "$log" | grep -q "^fourth: started" || fail "the install folder's log was touched"
echo "COM1 = /dev/ttyUSB0" >"$folder/kelvio40-serial.conf"
start --program-folder "$folder"
grep -qx "\--program-folder: serial settings $folder/kelvio40-serial.conf" "$folder/armilo.log" ||
  fail "the program folder's serial settings are not handed to the library"
# A folder that cannot be made: said, and nothing started.
touch "$scratch/a-file"
if start --program-folder "$scratch/a-file/Armilo" 2>/dev/null; then fail "started without its folder"; fi
echo "start script: ok"
