// folwyn-import: protocols, motion files and the file list of a batch from a BIDS dataset.
#include <iostream>

#include "tools/common/tool_help.h"
#include "tools/import/import_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::runTool(folwyn_tools::kImportHelp, argc, argv, [](int count, char** words) {
    return folwyn_tools::importCommand(count, words, std::cout, std::cerr);
  });
}
