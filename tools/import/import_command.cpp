#include "tools/import/import_command.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/native_path.h"
#include "tools/import/import_commands.h"

namespace folwyn_tools {

int importUsageError(std::ostream& err, const std::string& message) {
  err << "folwyn-import: " << message << "\n" << kImportUsage;
  return kImportUsageError;
}

int importFailure(std::ostream& err, int status, const std::string& message) {
  err << "folwyn-import: " << message << "\n";
  return status;
}

void importWarning(std::ostream& err, const std::string& message) {
  err << "folwyn-import: warning: " << message << "\n";
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(fileio::nativePath(a), fileio::nativePath(b), error);
}

int importCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 1) return importUsageError(err, "no command given");
  const std::string command = argv[0];
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (command == "events") return eventsCommand(words, out, err);
  if (command == "motion") return motionCommand(words, out, err);
  if (command == "bids") return bidsCommand(words, out, err);
  return importUsageError(err, "unknown command " + command);
}

}  // namespace folwyn_tools
