/*
 * Reads the arguments once from the front, with next marking where the script is expected.
 */
#include "app/command_line.h"

namespace {

const QString kProgramFolderOption = QStringLiteral("--program-folder");

} // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    qsizetype next = 0;
    if (!arguments.isEmpty() && arguments.first() == kProgramFolderOption) {
        if (arguments.size() < 2 || arguments.at(1).isEmpty()) {
            error = kProgramFolderOption + QStringLiteral(" needs a folder");
            // Leaves both programFolder and scriptFile unset.
            return;
        }
        programFolder = arguments.at(1);
        // With "--program-folder DIR a b", a is the script.
        next = 2;
    }
    if (next < arguments.size())
        scriptFile = arguments.at(next);
}
