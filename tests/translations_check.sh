#!/usr/bin/env bash
# Every text a user sees goes through Qt's translation system, and the
# English translation is whole:
#  1. lupdate over the sources finds exactly what translations/armilo_en.ts
#     holds: no new text, none changed or gone;
#  2. every entry of it is translated and finished, and none reads as its
#     German source unless it is listed as reading the same in both;
#  3. no string literal of the program's sources outside tr(), translate(),
#     QT_TR_NOOP() or QT_TRANSLATE_NOOP() holds German (an umlaut, ß or a
#     German word), except the ones listed below, which are settings keys or
#     data written to files and stay German in every language.
# Prints every finding and fails if there is one.
#
#   translations_check.sh SOURCE_FOLDER LUPDATE
set -u
root=${1:?source folder}
lupdate=${2:?lupdate}
cd "$root" || exit 2
folders=(app dialogs ui state textio)
ts=translations/armilo_en.ts
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. The sources against the translation file.
cp "$ts" "$work/armilo_en.ts"
if ! "$lupdate" -silent -I . -locations none -no-obsolete "${folders[@]}" -ts "$work/armilo_en.ts" \
    >"$work/lupdate.log" 2>&1; then
    echo "lupdate failed:"; cat "$work/lupdate.log"; exit 2
fi
if ! diff -u "$ts" "$work/armilo_en.ts" >"$work/diff"; then
    echo "$ts is not what lupdate finds in the sources (cmake --build build --target update_translations, then translate):"
    cat "$work/diff"
    failed=1
fi

# 2. Every entry translated and finished.
if grep -nE 'type="(unfinished|vanished|obsolete)"|<translation( [^>]*)?/>|<translation( [^>]*)?></translation>' "$ts"; then
    echo "$ts has entries that are not translated or not finished (above)"
    failed=1
fi
# An English text the same as its German source is a text that reads the
# same in both (a name, a word both languages share, a text in both), listed
# here; any other was left untranslated.
same_in_both=(
    'Arm horizontal' 'Armilo : Position' 'Armilo : About' 'Version ' 'Version %1' 'Interface : '
    'Script' 'About' 'TeachIn' 'HOME' 'RUN' 'HALT'
    'Sprache / Language' 'Sprache / Language ...' "Sprache des Programms / The program's language"
    "Sprache des Programms / The program's language:"
    'Die Sprache wechselt beim nächsten Start des Programms.&#10;The language changes when the program starts next.'
)
while IFS= read -r text; do
    listed=0
    for same in "${same_in_both[@]}"; do [ "$same" = "$text" ] && listed=1; done
    [ "$listed" = 1 ] || { echo "$ts: \"$text\" is its own translation: not translated?"; failed=1; }
done < <(tr '\n' '\v' <"$ts" | grep -oP '<source>\K([^<]*)(?=</source>\s*<translation>\1</translation>)' |
         sed 's/\v/\&#10;/g; s/&apos;/'"'"'/g')
if [ "$(grep -c '<source>' "$ts")" -lt 100 ]; then
    echo "$ts holds too few texts"
    failed=1
fi

# 3. German literals outside the translation system. Allowed: "file:literal".
allowed=(
    # Settings keys and section names.
    'state/settings_names.h:*'
    'state/language_setting.h:*'
    # A model's description is data: kept in Armilo.INI as typed.
    'app/teach_in/session_settings.cpp:"Säulenroboter"'
    'app/teach_in/model_choice.cpp:"Säulenroboter"'
    'app/teach_in/model_presets.cpp:*'
    # The names of the languages, each in its own.
    'app/teach_in/session_settings.cpp:"&Deutsch"'
)
german='[äöüÄÖÜß]|\b(Abbrechen|Anfahren|Arbeitsraum|Ansicht|Beenden|Datei|Deutsch|EIN|ENDE|Einfügen|Fehler|Greifer|Impulse?|Kommando|Modelle?|Neu|Optionen|Positionen|Schnittstellen?|Sprache|Speichern|STARTEN|Wiederholen|Zeile|Zusatz|Werte?|defekt|Titel|Kontakt|Roboters?|aktuelle[ns]?|markierte[n]?|vorhandenen|links|rechts|vor|auf|oben|Seite|nicht|kann|und|oder|nach|bis|unter|werden|mit|der|die|das|des|ist|eingeben|anfahren)\b'
while IFS= read -r -d '' file; do
    # Comments go, then every literal the translation system takes.
    sed -E -e 's#^[[:space:]]*//.*$##' -e 's#[[:space:]]//[[:space:]].*$##' \
        -e 's/(tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\(([[:space:]]*"[A-Za-z]+",)?[[:space:]]*"([^"\\]|\\.)*"//g' \
        "$file" | grep -noP '"([^"\\]|\\.)*"' | while IFS= read -r found; do
        literal=${found#*:}
        grep -qP "$german" <<<"$literal" || continue
        ok=0
        for entry in "${allowed[@]}"; do
            if [ "$entry" = "$file:*" ] || [ "$entry" = "$file:$literal" ]; then ok=1; fi
        done
        [ "$ok" = 1 ] || echo "$file:${found%%:*}: German text outside the translation system: $literal"
    done
done < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort | tr '\n' '\0') >"$work/literals"
if [ -s "$work/literals" ]; then
    cat "$work/literals"
    failed=1
fi

[ "$failed" = 0 ] && echo "translations: $(grep -c '<source>' "$ts") texts, all translated; no German text outside tr()"
exit "$failed"
