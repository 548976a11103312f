// folwyn-report: one page on a whole study, with its design matrices and motion figures.
#include "tools/report/report_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::reportCommand(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
