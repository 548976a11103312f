// folwyn-report: one page on a whole study, with its design matrices and motion figures.
#include "tools/common/tool_help.h"
#include "tools/report/report_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::runTool(folwyn_tools::kReportHelp, argc, argv,
                               folwyn_tools::reportCommand);
}
