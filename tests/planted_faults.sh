# What the tests of the tree's checks share (tests/*_catches.sh): a fresh
# copy of what a check reads, on which the untouched tree passes and each
# fault, planted alone in a fresh copy, fails the check with a line naming
# it. Sourced; the sourcing script sets `source` (the source tree), `copied`
# (the folders and files the check reads) and `check` (the command, which
# takes the copy's folder).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fresh_copy() {
    rm -rf "$work/tree" && mkdir "$work/tree"
    local item
    for item in "${copied[@]}"; do
        cp -r "$source/$item" "$work/tree/"
    done
}

untouched_copy_passes() {
    local output
    fresh_copy
    if ! output=$("${check[@]}" "$work/tree" 2>&1); then
        echo "the untouched copy fails: $output"
        failed=1
    fi
}

# Each line "description|file|line appended|what the check must say" of
# standard input.
appended_faults_fail() {
    local what file line expected output
    while IFS='|' read -r what file line expected; do
        fresh_copy
        printf '%s\n' "$line" >>"$work/tree/$file"
        if output=$("${check[@]}" "$work/tree" 2>&1); then
            echo "not caught: $what"
            failed=1
        elif [[ "$output" != *"$expected"* ]]; then
            echo "$what: caught, but not named as expected ($expected): $output"
            failed=1
        fi
    done
}

# Each line "description|file|line appended" of standard input, none of
# them a fault.
appended_lines_pass() {
    local what file line output
    while IFS='|' read -r what file line; do
        fresh_copy
        printf '%s\n' "$line" >>"$work/tree/$file"
        if ! output=$("${check[@]}" "$work/tree" 2>&1); then
            echo "taken for a fault: $what: $output"
            failed=1
        fi
    done
}
