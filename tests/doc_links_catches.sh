#!/usr/bin/env bash
# The check of the documents' links fails on every kind of broken link: a
# copy of the documents passes, and each break, planted alone in a fresh
# copy, fails it with a line naming the break; what is no relative link
# passes.
set -u
source=$1
copied=(README.md LICENSE docs)
check=(python3 "$source/tests/doc_links.py")
. "$source/tests/planted_faults.sh"

untouched_copy_passes
# description | file to append to | line appended | what the check must say
appended_faults_fail <<'CASES'
a link to a file that is not there|docs/behaviour.md|See [the plan](plan.md).|behaviour.md:
a link to a file that is not there, from the front page|README.md|[Notes](docs/notes.md)|no such file
an anchor no heading of the file has|README.md|[Layers](docs/architecture.md#the-layer)|no heading has the anchor #the-layer
an anchor of the document itself that is not there|docs/development.md|[Above](#building-and-test)|no heading has the anchor #building-and-test
an anchor into a picture|docs/behaviour.md|![Sign](positions-not-sure.png#top)|no document
CASES
appended_lines_pass <<'CASES'
a link in a code span|docs/behaviour.md|Write `[x](nowhere.md)` for a link.
a link in a code block|docs/behaviour.md|    [x](nowhere.md)
a link to the web|README.md|[Qt](https://www.qt.io/)
an anchor of a heading with umlauts|README.md|[Undo](docs/user-guide.de.md#rückgängig-und-wiederherstellen)
an anchor of a heading with quotes and backticks|docs/installing.md|[Settings](serial-library.md#the-settings-file-kelvio40-serialconf)
CASES

[ "$failed" -eq 0 ] && echo "the link check catches every planted break"
exit "$failed"
