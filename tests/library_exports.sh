#!/usr/bin/env bash
# What each built hardware library exports: exactly the functions of the
# contract's one list and the optional rbGetLastErrorText and
# rbGetUncountedMotion, nothing else; and
# none of what only the tests' build of the simulator offers.
set -u
build=$1 source=$2
expected=$( (sed -nE 's/^[[:space:]]*X\((rb[A-Za-z]+),.*/\1/p' "$source/contract/kelvio40.h"
             echo rbGetLastErrorText; echo rbGetUncountedMotion) | sort)
if [ "$(wc -l <<<"$expected")" -ne 15 ]; then
    echo "the contract's list did not read as thirteen functions: $expected"
    exit 2
fi
failed=0
for library in "$build/libkelvio40.so" "$build/serial_interface/libkelvio40.so"; do
    exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
    if [ "$exported" != "$expected" ]; then
        echo "$library exports other than the contract:"
        diff <(echo "$expected") <(echo "$exported")
        failed=1
    fi
    if nm -C "$library" | grep -E 'truePosition|motorDirection|setCablePulled'; then
        echo "$library holds the tests' hooks"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "both libraries export the contract alone"
exit "$failed"
