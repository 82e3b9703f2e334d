#!/usr/bin/env bash
# The layer rule: each folder includes only from itself and from the folders
# listed after it here. A folder below never reaches up, so each layer builds
# and is tested without the ones above it. A folder inside another (app/teach_in)
# is a layer of its own. Prints every include that breaks the rule and fails
# if there is one.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

declare -A may_use=(
    [robot]=""
    [sim]="robot"
    [serial_interface]="robot"
    [textio]=""
    [state]="textio"
    [ui]="robot state"
    [dialogs]="state ui robot textio"
    [app/teach_in]="state robot textio"
    [app]="app/teach_in dialogs state ui robot textio"
    [user_install]="ui robot"
    [fuzz]="state textio sim serial_interface"
)

# The listed folder an included path lies in: the innermost one that holds it.
layer_of() {
    local path=$1 best=${1%%/*} folder
    for folder in "${!may_use[@]}"; do
        if [[ "$path" == "$folder"/* && ${#folder} -gt ${#best} ]]; then
            best=$folder
        fi
    done
    echo "$best"
}

broken=0
for folder in "${!may_use[@]}"; do
    [ -d "$folder" ] || continue
    allowed=" $folder ${may_use[$folder]} "
    # Folders inside this one that are layers of their own are checked as such.
    inner=()
    for other in "${!may_use[@]}"; do
        [[ "$other" == "$folder"/* ]] && inner+=(--exclude-dir="${other##*/}")
    done
    while IFS=: read -r file line text; do
        path=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
        used=$(layer_of "$path")
        if [[ "$allowed" != *" $used "* ]]; then
            echo "$file:$line: $folder/ may not include from $used/: $text"
            broken=1
        fi
    done < <(grep -rnE "${inner[@]}" --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder")
done
if [ "$broken" -eq 0 ]; then
    echo "layer rule holds"
fi
exit "$broken"
