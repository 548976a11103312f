/*
 * Helpers for end-to-end tests that run the host executable through the shell. Arguments are
 * single-quoted, and runCommand collects a command's merged output and exit status through popen.
 * readLogEntries turns a log file back into entries by unescaping each line. ConvertedStudy copies
 * the example study into its temporary folder and converts it once when constructed.
 */
#include "tests/e2e/e2e_support.h"

#include "host/standin_host.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

// Each embedded quote becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

ProcessResult runCommand(const std::string& command) {
  ProcessResult result;
  // Appending 2>&1 puts stderr into output too; if popen fails, result is returned untouched.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> block;
  std::size_t count;
  while ((count = std::fread(block.data(), 1, block.size(), pipe)) > 0) {
    result.output.append(block.data(), count);
  }
  const int status = pclose(pipe);
  // A command ended by a signal rather than an exit reports -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> readLogEntries(const std::string& logFile) {
  std::vector<std::string> entries;
  std::ifstream in(logFile, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) entries.push_back(standin::unescapeLine(line));
  return entries;
}

ProcessResult runHost(const std::string& options, const std::string& logFile,
                      const std::string& workDir) {
  std::string command;
  // The cd is added only for a non-empty workDir, so a relative logFile resolves against it.
  if (!workDir.empty()) command = "cd " + shellQuote(workDir) + " && ";
  command += shellQuote(FOLWYN_HOST_PATH) + " --log " + shellQuote(logFile) + " " + options + " " +
             shellQuote(FOLWYN_PLUGIN_PATH);
  return runCommand(command);
}

// study is built from dir.path(), so dir must be declared before study, since members are
// initialised in declaration order.
ConvertedStudy::ConvertedStudy() : study(dir.path() / "study") {
  std::filesystem::copy(std::filesystem::path(FOLWYN_SOURCE_DIR) / "examples" / "study", study,
                        std::filesystem::copy_options::recursive);
  conversion = runCommand(
      "cd " + shellQuote(study.string()) + " && " + shellQuote(FOLWYN_HOST_PATH) +
      " --quiet --vmr anat/subject01.vmr --answers answers.txt " + shellQuote(FOLWYN_PLUGIN_PATH));
}
