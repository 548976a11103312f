// folwyn-import: protocols, motion files and the file list of a batch from a BIDS dataset.
#include <iostream>

#include "tools/import/import_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::importCommand(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv, std::cout,
                                     std::cerr);
}
