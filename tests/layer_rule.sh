#!/usr/bin/env bash
# The layer rule: each folder includes only from itself and from the folders
# listed after it here. A folder below never reaches up, so each layer builds
# and is tested without the ones above it. Prints every include that breaks
# the rule and fails if there is one.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

declare -A may_use=(
    [robot]=""
    [sim]="robot"
    [serial_interface]="robot"
    [textio]=""
    [state]="textio"
    [ui]="robot"
    [dialogs]="state ui robot textio"
    [app]="dialogs state ui robot textio"
    [user_install]="ui robot"
    [fuzz]="state textio sim serial_interface"
)

broken=0
for folder in "${!may_use[@]}"; do
    [ -d "$folder" ] || continue
    allowed=" $folder ${may_use[$folder]} "
    while IFS=: read -r file line text; do
        used=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
        if [[ "$allowed" != *" $used "* ]]; then
            echo "$file:$line: $folder/ may not include from $used/: $text"
            broken=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder")
done
if [ "$broken" -eq 0 ]; then
    echo "layer rule holds"
fi
exit "$broken"
