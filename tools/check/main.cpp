// folwyn-check FILE_LIST: checks a file list before the batch.
#include <iostream>

#include "tools/check/check_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::checkCommand(argc - 1, argv + 1, std::cout, std::cerr);
}
