// folwyn-check FILE_LIST [--anatomical FILE] [--problems]: the command line of the list check.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/check/list_check.h"
#include "tools/common/tool_help.h"

namespace folwyn_tools {

extern const ToolHelp kCheckHelp;

// Prints check, the check of the list at listPath, to out: a heading line, then per protocol
// group a heading, its run line and one line per finding naming its entry (ok when there is
// none), then a summary line that counts problems and notes. With problemsOnly, only problems
// (under the headings of their groups) and the summary. Returns the exit status: 0 when nothing
// would stop a group (notes do not count), 1 when something would.
int printCheck(const ListCheck& check, const std::string& listPath, bool problemsOnly,
               std::ostream& out);

// Checks the list named by the arguments and prints it (printCheck); errors go to err. Returns the
// exit status: that of printCheck, or 2 when the list cannot be read or the command line is
// wrong (an anatomical document that does not exist included).
int checkCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace folwyn_tools
