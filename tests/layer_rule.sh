#!/usr/bin/env bash
# The layer rule, read from the map of the layers in docs/architecture.md
# (its "may use" column): each folder includes only from itself and from the folders it may
# use, in every include form, never through `..`; and the armilo_* libraries
# its CMakeLists.txt links are exactly those folders' libraries. A folder
# inside another (app/teach_in) is a layer of its own. Prints every
# difference and fails if there is one.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# The map: the table of docs/architecture.md headed "folder | what lives there | may use",
# one row per folder, `folder/` first and the folders it may use, in
# backticks, last; "—" for none. Rows that may use anything are skipped.
declare -A may_use=()
while IFS= read -r row; do
    first=$(cut -d'|' -f2 <<<"$row")
    last=$(awk -F'|' '{print $(NF-1)}' <<<"$row")
    folder=$(sed -nE 's/^[[:space:]]*`([a-z_/]+)\/`[[:space:]]*$/\1/p' <<<"$first")
    [ -n "$folder" ] || continue
    may_use[$folder]=$(grep -oE '`[a-z_/]+/`' <<<"$last" | tr -d '`' | sed 's#/$##' | sort | xargs)
done < <(sed -n '/^| folder | what lives there | may use |/,/^$/p' docs/architecture.md | grep -E '^\|[[:space:]]*`')
if [ "${#may_use[@]}" -lt 5 ]; then
    echo "the map of the layers in docs/architecture.md could not be read"
    exit 2
fi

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

# The folders inside `folder` that are layers of their own, as grep exclusions.
inner_layers() {
    local other
    for other in "${!may_use[@]}"; do
        [[ "$other" == "$1"/* ]] && echo "--exclude-dir=${other##*/}"
    done
}

broken=0
include_form='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'

# No include anywhere climbs out of its folder.
while IFS=: read -r file line text; do
    echo "$file:$line: an include may not use '..': $text"
    broken=1
done < <(grep -rnE --include='*.h' --include='*.cpp' "${include_form}" \
             "${!may_use[@]}" tests bench fuzz 2>/dev/null | grep -E '["<][^">]*\.\./')

# Every include of a layer's header comes from the folder itself or one it may use.
for folder in "${!may_use[@]}"; do
    [ -d "$folder" ] || continue
    allowed=" $folder ${may_use[$folder]} "
    while IFS=: read -r file line text; do
        path=$(sed -E "s/${include_form}.*/\\1/" <<<"$text")
        first=${path%%/*}
        [[ -n "${may_use[$first]+set}" || "$first" == app ]] || continue # not ours
        used=$(layer_of "$path")
        if [[ "$allowed" != *" $used "* ]]; then
            echo "$file:$line: $folder/ may not include from $used/: $text"
            broken=1
        fi
    done < <(grep -rnE $(inner_layers "$folder") --include='*.h' --include='*.cpp' \
                 "${include_form}" "$folder" | grep -E '["<][^">/]+/')
done

# Which folder makes each armilo_* library.
declare -A folder_of=()
for folder in "${!may_use[@]}"; do
    for library in $(grep -oE 'add_library\((armilo_[a-z_]+)' "$folder/CMakeLists.txt" 2>/dev/null |
                     sed 's/add_library(//'); do
        folder_of[$library]=$folder
    done
done

# The links of each folder's armilo_* targets are exactly what the map lets it use.
for folder in "${!may_use[@]}"; do
    [ -f "$folder/CMakeLists.txt" ] || continue
    linked=$(tr '\n' ' ' <"$folder/CMakeLists.txt" |
             grep -oE 'target_link_libraries\([[:space:]]*armilo_[^)]*\)' |
             sed -E 's/target_link_libraries\([[:space:]]*armilo_[a-z_]+//' |
             grep -oE 'armilo_[a-z_]+' | sort -u |
             while read -r library; do
                 used=${folder_of[$library]:-"?$library"}
                 [ "$used" != "$folder" ] && echo "$used"
             done | sort -u | xargs)
    if [ "$linked" != "${may_use[$folder]}" ]; then
        echo "$folder/CMakeLists.txt links {$linked}; the map says it may use {${may_use[$folder]}}"
        broken=1
    fi
done

if [ "$broken" -eq 0 ]; then
    echo "layer rule holds: ${#may_use[@]} folders, includes and links as docs/architecture.md's map says"
fi
exit "$broken"
