// folwyn-check FILE_LIST: checks a file list before the batch.
#include <iostream>

#include "tools/check/check_command.h"
#include "tools/common/tool_help.h"

int main(int argc, char** argv) {
  return folwyn_tools::runTool(folwyn_tools::kCheckHelp, argc, argv, [](int count, char** words) {
    return folwyn_tools::checkCommand(count, words, std::cout, std::cerr);
  });
}
