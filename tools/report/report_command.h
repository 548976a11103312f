// The command of folwyn-report: one page for a whole study.
//   folwyn-report FILE_LIST OUT.html [--tsv OUT.tsv] [--fd-threshold MM]
#pragma once

#include "tools/common/tool_help.h"

namespace folwyn_tools {

extern const ToolHelp kReportHelp;

// argv holds the argc words after the program name. Reads FILE_LIST and every protocol group's
// files as the plug-in does (readStudy) and writes the page (reportHtml) to OUT.html and, with
// --tsv, the summary (reportTsv) to OUT.tsv; each output is written whole or not at all. MM is
// the framewise displacement threshold in millimetres, a finite number >= 0 written with a full
// stop (default 0.5). OUT.html must end in ".html" or ".htm" and OUT.tsv in ".tsv", and no two of
// the three files may be one, so that a typing slip never replaces the list. Returns the exit
// status: 0 the report was written (groups with missing or damaged files included), 1 a usage
// error, 2 the file list cannot be read, 3 an output cannot be written. Every failure prints one
// line (a usage error also the usage) to the standard error; success prints where the page is.
int reportCommand(int argc, char** argv);

}  // namespace folwyn_tools
