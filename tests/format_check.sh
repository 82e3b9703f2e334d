#!/usr/bin/env bash
# Every C++ source of the project is as clang-format writes it with the
# project's .clang-format: names each file that is not, and fails.
#
#   format_check.sh SOURCE_FOLDER
set -u
root=${1:?source folder}
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 2; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')
unformatted=$(for file in $files; do
    [ -f "$file" ] || continue
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || echo "$file"
done)
if [ -n "$unformatted" ]; then
    echo "not as clang-format writes them (clang-format -i FILE):"
    echo "$unformatted"
    exit 1
fi
echo "format: every C++ source as clang-format writes it"
