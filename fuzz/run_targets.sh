#!/usr/bin/env bash
# Runs the fuzz targets one after the other (never side by side: the machine
# is shared) and prints for each the inputs it ran, the time it took, what
# libFuzzer counted (cov: edges, ft: features) and the line and region
# coverage of the program's own sources that the corpus it grew reaches.
#
# Settings come from the environment, as `make fuzz` passes them:
#   FUZZ_BUILD     the sanitizer build with the targets
#   FUZZ_COV_BUILD the coverage build of the same targets
#   FUZZ_RUNS      inputs per target
#   FUZZ_SECONDS   optional time limit per target (empty: none)
#   FUZZ_TARGETS   the targets to run
#   LLVM_PROFDATA, LLVM_COV  the tools matching the compiler
# Each target runs on a copy of its seeds in fuzz/corpus/<name>/ with the
# dictionary fuzz/<name>.dict and the extra libFuzzer flags in
# fuzz/<name>.options, where they exist. What a run finds stays in
# $FUZZ_BUILD/run/<name>/; a summary table goes to $FUZZ_BUILD/run/summary.md.
set -u
cd "$(dirname "$0")/.."
# Without the allocation stacks in its reports AddressSanitizer runs the
# targets about a fifth faster; it still finds every fault, and running the
# saved input by hand gives the full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

covered() { # name: "lines x% (n/m), regions y% (n/m)" of the program's sources
    local name=$1 run=$FUZZ_BUILD/run/$1
    rm -f "$run"/cov.profraw
    LLVM_PROFILE_FILE=$run/cov.profraw "$FUZZ_COV_BUILD/fuzz_$name" -runs=0 "$run/corpus" \
        >"$run/cov-run.txt" 2>&1 || return 1
    "$LLVM_PROFDATA" merge -sparse "$run/cov.profraw" -o "$run/cov.profdata" || return 1
    "$LLVM_COV" report "$FUZZ_COV_BUILD/fuzz_$name" -instr-profile="$run/cov.profdata" \
        "$PWD/textio" "$PWD/state" "$PWD/sim" "$PWD/serial_interface/serial_settings.cpp" \
        >"$run/coverage.txt" || return 1
    # TOTAL  regions missed cover  functions missed cover  lines missed cover  branches ...
    awk '$1 == "TOTAL" { printf "lines %s (%d/%d), regions %s (%d/%d)\n",
                         $10, $8 - $9, $8, $4, $2 - $3, $2 }' "$run/coverage.txt"
}

summary=$FUZZ_BUILD/run/summary.md
mkdir -p "$FUZZ_BUILD/run"
{
    echo "| target | inputs | time | cov | ft | corpus | source coverage |"
    echo "|---|---:|---:|---:|---:|---:|---|"
} >"$summary"

failed=0
for name in $FUZZ_TARGETS; do
    run=$FUZZ_BUILD/run/$name
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/crashes"
    cp fuzz/corpus/"$name"/* "$run/corpus/"
    flags=()
    [ -f fuzz/"$name".dict ] && flags+=(-dict=fuzz/"$name".dict)
    [ -f fuzz/"$name".options ] && read -r -a extra <fuzz/"$name".options && flags+=("${extra[@]}")
    [ -n "$FUZZ_SECONDS" ] && flags+=(-max_total_time="$FUZZ_SECONDS")
    printf '%-16s ' "$name"
    start=$(date +%s)
    "$FUZZ_BUILD/fuzz_$name" "${flags[@]}" -runs="$FUZZ_RUNS" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$run/crashes/" "$run/corpus" >"$run/log.txt" 2>&1
    status=$?
    seconds=$(($(date +%s) - start))
    if [ "$status" -ne 0 ]; then
        echo "FAILED after ${seconds} s"
        tail -n 40 "$run/log.txt"
        echo "input kept in $run/crashes/"
        failed=1
        continue
    fi
    inputs=$(grep -o 'number_of_executed_units: [0-9]*' "$run/log.txt" | cut -d' ' -f2)
    final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$run/log.txt" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' <<<"$final" | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' <<<"$final" | cut -d' ' -f2)
    files=$(find "$run/corpus" -type f | wc -l)
    source=$(covered "$name") || source="(no coverage report: see $run/)"
    printf '%s inputs in %s s, cov %s, ft %s, corpus %s files; %s\n' \
        "$inputs" "$seconds" "$cov" "$ft" "$files" "$source"
    printf '| %s | %s | %s s | %s | %s | %s | %s |\n' \
        "$name" "$inputs" "$seconds" "$cov" "$ft" "$files" "$source" >>"$summary"
done
echo "summary in $summary; per-file coverage in $FUZZ_BUILD/run/<target>/coverage.txt"
exit "$failed"
