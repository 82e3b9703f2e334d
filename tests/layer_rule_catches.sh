#!/usr/bin/env bash
# The layer rule itself fails on every kind of break: a copy of the tree
# passes, and each break, planted alone in a fresh copy, fails it with a
# line naming the break.
set -u
source=$1
# The map and the folders the rule reads, without build output.
copied=(docs contract platform robot sim serial_interface textio state ui dialogs app
        user_install tests bench fuzz)
check=("$source/tests/layer_rule.sh")
. "$source/tests/planted_faults.sh"

untouched_copy_passes
# description | file to append to | line appended | what the rule must say
appended_faults_fail <<'CASES'
an include in angle brackets from a folder above|textio/ini_file.cpp|#include <state/app_state.h>|textio/ may not include from state/
a quoted include from a folder above|robot/robot_axes.cpp|#include "ui/colours.h"|robot/ may not include from ui/
an inner layer including what its outer one may|app/teach_in/script_model.cpp|#include "ui/colours.h"|app/teach_in/ may not include from ui/
an include through ..|sim/sim_config.cpp|#include "../textio/errors.h"|may not use '..'
a link the map does not allow|textio/CMakeLists.txt|target_link_libraries(armilo_textio PUBLIC armilo_state)|textio/CMakeLists.txt links {state}
CASES

[ "$failed" -eq 0 ] && echo "the layer rule catches every planted break"
exit "$failed"
