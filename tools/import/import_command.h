// folwyn-import: from a BIDS dataset to a batch. Three commands: protocols from events files,
// motion files from the common motion-correction outputs, and a whole dataset at once with its
// file list, checked as folwyn-check checks it.
#pragma once

#include <iosfwd>

#include "tools/common/tool_help.h"

namespace folwyn_tools {

// The help of folwyn-import: its usage names the three commands, one a line.
extern const ToolHelp kImportHelp;

// Exit statuses of every command.
inline constexpr int kImportWritten = 0;      // the outputs were written
inline constexpr int kImportUsageError = 1;   // the command line is wrong; nothing written
inline constexpr int kImportInputError = 2;   // an input cannot be read; nothing written
inline constexpr int kImportOutputError = 3;  // an output cannot be written

// Runs the command that argv (the argc words after the program name) names. What it did goes to
// out (one summary line per output), warnings and errors to err, each error one line naming the
// file (and line) it concerns, a usage error followed by the usage line of kImportHelp. Returns the
// exit status.
int importCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace folwyn_tools
