#!/usr/bin/env bash
# The folder `make run` starts the program from: it holds a copy of the
# program and the simulated library, `make clean` leaves it and the user's
# files in it alone, and the scripts and settings an earlier version left in
# the build folder are moved into it, each with a line saying where, without
# a file of the same name there being lost.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
make_in() { make -s --no-print-directory -f "$source/Makefile" BUILD="$scratch/build" RUN_FOLDER="$scratch/run" "$@"; }

# An earlier version's build folder, where its `make run` kept the user's files.
mkdir -p "$scratch/build/sub" "$scratch/run"
printf '    10     0     0     0\r\n' >"$scratch/build/arm.RB3"
printf '     0     0     0     0\r\n' >"$scratch/build/lower.rb9"
printf '[Common]\r\nRobModel=Rob5\r\n' >"$scratch/build/Armilo.INI"
printf 'COM1 = /dev/ttyUSB0\n' >"$scratch/build/kelvio40-serial.conf"
touch "$scratch/build/armilo" "$scratch/build/CMakeCache.txt" "$scratch/build/not-a-script.RB0"
# The program folder already holds settings of its own, different ones, and
# the same serial settings.
printf '[Common]\r\nRobModel=Rob3\r\n' >"$scratch/run/Armilo.INI"
cp "$scratch/build/kelvio40-serial.conf" "$scratch/run/kelvio40-serial.conf"

said=$(make_in clean)
[ ! -e "$scratch/build" ] || fail "make clean left the build folder"
grep -q '^    10     0     0     0' "$scratch/run/arm.RB3" || fail "the script is gone"
[ -f "$scratch/run/lower.rb9" ] || fail "a script with a lower-case extension is gone"
grep -q 'Rob3' "$scratch/run/Armilo.INI" || fail "the program folder's settings were replaced"
aside=$(ls -d "$scratch"/run/from-build-*/ 2>/dev/null | head -n 1)
[ -n "$aside" ] && grep -q 'Rob5' "$aside/Armilo.INI" || fail "the build folder's settings are gone"
grep -qx 'COM1 = /dev/ttyUSB0' "$scratch/run/kelvio40-serial.conf" || fail "serial settings"
for name in arm.RB3 lower.rb9 Armilo.INI; do
  echo "$said" | grep -q "moved $scratch/build/$name to $scratch/run/" || fail "no line for $name: $said"
done
echo "$said" | grep -q "kelvio40-serial.conf is the same" || fail "no line for the serial settings"

# `make clean` again, with nothing of the user's in the build folder: the
# program folder stays as it is, and nothing is said.
mkdir -p "$scratch/build"
before=$(cd "$scratch/run" && find . -type f | sort | xargs md5sum)
said=$(make_in clean)
[ -z "$said" ] || fail "make clean said: $said"
[ "$(cd "$scratch/run" && find . -type f | sort | xargs md5sum)" = "$before" ] ||
  fail "make clean changed the program folder"

# The program and the simulated library are copied in, next to the user's
# files (from a build folder of the test's own: the real one is not touched).
mkdir -p "$scratch/build"
cp "$build/armilo" "$build/libkelvio40.so" "$build/armilo_en.qm" "$scratch/build/"
make_in program-folder
cmp -s "$scratch/run/armilo" "$build/armilo" || fail "the program is not in the program folder"
[ -x "$scratch/run/armilo" ] || fail "the program cannot be run"
cmp -s "$scratch/run/libkelvio40.so" "$build/libkelvio40.so" || fail "not the simulated library"
cmp -s "$scratch/run/armilo_en.qm" "$build/armilo_en.qm" || fail "not the English translation"
[ -f "$scratch/run/arm.RB3" ] || fail "the script went"
# `make run` starts that copy, in the program folder and with no argument
# (its build and configure steps stood in for: the test's build folder has
# only the program, a stand-in that says where it runs).
cat >"$scratch/build/armilo" <<PROGRAM
#!/bin/sh
echo "\$(pwd) \$(readlink -f "\$0") \$#" >"$scratch/started"
PROGRAM
make_in run PACKAGES= CONFIGURE=true BUILD_COMMAND=true >/dev/null
[ "$(cat "$scratch/started")" = "$scratch/run $scratch/run/armilo 0" ] ||
  fail "make run started the program as: $(cat "$scratch/started")"
echo "program folder: ok"
