#!/usr/bin/env bash
# The domain named once: outside contract/axes.h no source of the program
# writes an axis, an index into the values kept per axis, a count of axes,
# a mode or a tag as a bare number, and outside state/settings_names.h none
# writes a name of the settings file (a section, a key, a value's text) as a
# string. Reads the program's sources, not the tests, the benchmark or the
# fuzz targets; comments and the texts a user sees (tr, QT_TR_NOOP, ...)
# are not read. Prints every place found and fails if there is one.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

folders=(contract platform robot sim serial_interface textio state ui dialogs app user_install)
axes=contract/axes.h
names=state/settings_names.h

# Every source line as "file:line:code", its comment cut off and the lines
# of a block comment left out; the axes' own header left out.
code_lines() {
    grep -rnH --include='*.h' --include='*.cpp' '' "${folders[@]}" 2>/dev/null |
        grep -v "^$axes:" |
        sed -E 's#[[:space:]]*//.*$##' |
        grep -vE '^[^:]+:[0-9]+:[[:space:]]*(\*|/\*)'
}

found=0
report() { # what, then the lines on standard input
    local what=$1 place
    while IFS= read -r place; do
        echo "${place%%:*}:$(cut -d: -f2 <<<"$place"): $what: $(cut -d: -f3- <<<"$place" |
            sed -E 's/^[[:space:]]+//')"
        found=1
    done
}

lines=$(code_lines)
check() { # what, pattern
    report "$1" < <(grep -E -- "$2" <<<"$lines" | grep -vE "^$names:")
}

# Axes and the values kept per axis (contract/axes.h: ColumnAxis ...
# GripperAxis, axisIndex, AllAxes, JoggedAxes, AxisCount, JoggedAxisCount).
check "an axis counted off by hand (axisIndex)" '\b[A-Za-z_]*[Aa]xis\s*-\s*1\b'
check "an axis as a bare number (ColumnAxis ... GripperAxis)" \
    '\b(AxisLimit|AxisPos|RunningPos|StartAxis|effectiveTarget)\(\s*[0-9]'
check "a value of an axis by a bare index (axisIndex)" \
    '\b(positions|limits|targets|LineValues|values|texts|motorsOn|motorRuns|beyondRange|reached)\[[0-9]+\]'
check "a loop over the axes to a bare count (AllAxes, JoggedAxes)" \
    '\bfor\s*\([^;]*;\s*[A-Za-z_]+\s*<=?\s*[34]\s*;'
check "values per axis counted by a bare number (AxisCount, JoggedAxisCount)" \
    'std::array<\s*(int32_t|int|bool|size_t|QString)\s*,\s*[34]\s*>'

# Modes and tags.
check "a mode as a bare number (OperatingMode)" \
    '(static_cast<OperatingMode>\(|OperatingMode\(|SetMode\()\s*[0-9]'
check "a tag as a bare number (control_tags.h)" \
    'tagOf\([^)]*\)\s*(==|!=|<=|>=|<|>)\s*[0-9]'

# The settings file's names, each written once in state/settings_names.h:
# none at a call that reads or writes the file, and none of those there
# anywhere else.
check "a name of the settings file written at the call (state/settings_names.h)" \
    '\b(readString|readInteger|writeString|writeInteger|sectionHasKeys)\((\s*|[^,()]+,\s*)(QStringLiteral\(|QLatin1String\(|u?")'
mapfile -t setting_names < <(sed -nE 's/.*QStringLiteral\("([^"]+)"\).*/\1/p' "$names" | sort -u)
if [ "${#setting_names[@]}" -lt 10 ]; then
    echo "the settings' names could not be read from $names"
    exit 2
fi
quoted=$(printf '%s\n' "${setting_names[@]}" | sed -E 's/[.[\*^$]/\\&/g; s/.*/"&"/' | paste -sd'|')
report "a name of the settings file written out (state/settings_names.h)" < <(
    grep -E -- "($quoted)" <<<"$lines" | grep -vE "^$names:" |
        grep -vE '\b(tr|QT_TR_NOOP|QT_TRANSLATE_NOOP|translate)\(')

exit "$found"
