// folwyn-list STUDY_FOLDER OUT_LIST [--confounds 3DMC,HR,RVT]: the file list of a study, made
// from its folders.
#pragma once

#include <iosfwd>

#include "tools/common/tool_help.h"

namespace folwyn_tools {

extern const ToolHelp kListHelp;

// Walks STUDY_FOLDER (scanStudy), pairs each folder's protocols, VTCs and confound files of the
// kinds asked for (pairFolder; all three kinds by default), writes the list to OUT_LIST whole or
// not at all, with entries relative to the list's folder in the order of their folders and
// protocols (natural order: run2 before run10), prints what it paired, the protocols without a
// VTC and the VTCs without a protocol, and checks the list it wrote (checkFileList; its problems
// and summary). Returns the exit status: 0 the list was written and nothing would stop a group,
// 1 the list was written and the check found problems, 2 no list was written (a usage error, a
// study folder that cannot be read, a file that cannot be paired for sure, no protocol with a
// VTC, an output that cannot be written).
int listCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace folwyn_tools
