#!/usr/bin/env bash
# The translation check itself fails on every kind of fault it is there for:
# a copy of the tree passes, and each fault, planted alone in a fresh copy,
# fails it with a line naming the fault.
#
#   translations_check_catches.sh SOURCE_FOLDER LUPDATE
set -u
source=${1:?source folder}
lupdate=${2:?lupdate}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The folders the check reads, and those their includes reach.
fresh_copy() {
    rm -rf "$work/tree" && mkdir "$work/tree"
    local folder
    for folder in translations app dialogs ui state textio contract platform robot; do
        cp -r "$source/$folder" "$work/tree/"
    done
}

# Replaces the first `from` in `file` of the copy by `to`; fails when the
# file does not hold it, so that a case never passes by planting nothing.
replace() {
    local file=$1 from=$2 to=$3
    FROM=$from TO=$to perl -0pi -e '$n = s/\Q$ENV{FROM}\E/$ENV{TO}/; END { exit($n ? 0 : 1) }' \
        "$work/tree/$file"
}

failed=0
fresh_copy
if ! output=$("$source/tests/translations_check.sh" "$work/tree" "$lupdate" 2>&1); then
    echo "the untouched copy fails: $output"
    failed=1
fi

# description | file | what it holds | what it then holds (empty: append) | what the check must say
while IFS='|' read -r what file from to expected; do
    fresh_copy
    if [ -z "$to" ]; then
        printf '%s\n' "$from" >>"$work/tree/$file"
    elif ! replace "$file" "$from" "$to"; then
        echo "$what: $file does not hold $from"
        failed=1
        continue
    fi
    if output=$("$source/tests/translations_check.sh" "$work/tree" "$lupdate" 2>&1); then
        echo "not caught: $what"
        failed=1
    elif [[ "$output" != *"$expected"* ]]; then
        echo "$what: caught, but not named as expected ($expected): $output"
        failed=1
    fi
done <<'CASES'
a text added, the translation file not updated|app/teach_in/driving.cpp|QString Driving::planted() const { return tr("Ein neuer Text"); }||is not what lupdate finds
a text changed, the translation file not updated|app/teach_in/driving.cpp|tr("Arbeitsraum")|tr("Arbeitsraum neu")|is not what lupdate finds
a text gone, the translation file not updated|app/teach_in/session_settings.cpp|tr("Abbrechen")|QString()|is not what lupdate finds
an entry not finished|translations/armilo_en.ts|<translation>Arm up</translation>|<translation type="unfinished">Arm up</translation>|not translated or not finished
an entry not translated|translations/armilo_en.ts|<translation>Arm up</translation>|<translation></translation>|not translated or not finished
an English text that is its German source|translations/armilo_en.ts|<translation>Workspace</translation>|<translation>Arbeitsraum</translation>|"Arbeitsraum" is its own translation
a German text with an umlaut outside tr()|app/teach_in/driving.cpp|const char* planted = "Säule links";||German text outside the translation system: "Säule links"
a German word outside tr()|dialogs/line_dialog.cpp|const QString planted = QStringLiteral("Greifer zu");||German text outside the translation system: "Greifer zu"
CASES

[ "$failed" -eq 0 ] && echo "the translation check catches every planted fault"
exit "$failed"
