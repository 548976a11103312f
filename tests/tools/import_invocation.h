// folwyn-import's command run in the test's own process, with what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/import/import_command.h"

struct ImportRun {
  int status = -1;
  std::string out;  // the standard output
  std::string err;  // the standard error
};

// Runs folwyn-import with words (the command and its arguments, as after the program name).
inline ImportRun runImport(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  std::ostringstream out, err;
  ImportRun run;
  run.status = folwyn_tools::importCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}
