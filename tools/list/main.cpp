// folwyn-list STUDY_FOLDER OUT_LIST: makes the file list of a study from its folders.
#include <iostream>

#include "tools/common/tool_help.h"
#include "tools/list/list_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::runTool(folwyn_tools::kListHelp, argc, argv, [](int count, char** words) {
    return folwyn_tools::listCommand(count, words, std::cout, std::cerr);
  });
}
