#include "tools/check/check_command.h"

#include <ostream>
#include <string>
#include <vector>

#include "tools/check/list_check.h"

namespace folwyn_tools {
namespace {

constexpr int kNothingStops = 0;
constexpr int kSomethingStops = 1;
constexpr int kCannotCheck = 2;

void printFindings(const std::vector<Finding>& findings, std::ostream& out) {
  for (const Finding& finding : findings) {
    out << "  " << (finding.severity == Severity::Problem ? "problem" : "note") << ": "
        << finding.entry << " " << finding.text << "\n";
  }
}

}  // namespace

int checkCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 1 || argv[0][0] == '-') {
    err << "usage: folwyn-check FILE_LIST\n";
    return kCannotCheck;
  }
  const std::string listPath = argv[0];
  const ListCheck check = checkFileList(listPath);
  if (!check.read) {
    err << "folwyn-check: " << check.error << "\n";
    return kCannotCheck;
  }
  out << "Checking " << listPath << ": " << check.groups.size() << " protocol group(s)\n";
  if (!check.listFindings.empty()) {
    out << "The list:\n";
    printFindings(check.listFindings, out);
  }
  for (std::size_t g = 0; g < check.groups.size(); ++g) {
    const GroupCheck& group = check.groups[g];
    out << "Group " << g + 1 << ": " << group.protocol << "\n";
    out << "  " << group.run << "\n";
    if (group.findings.empty()) out << "  ok\n";
    printFindings(group.findings, out);
  }
  const int problems = check.count(Severity::Problem);
  const int notes = check.count(Severity::Note);
  out << "Summary: " << check.groups.size() << " group(s), " << problems << " problem(s), " << notes
      << " note(s): "
      << (problems > 0 ? "the batch would not convert and merge every group."
                       : "nothing would stop a group.")
      << "\n";
  return problems > 0 ? kSomethingStops : kNothingStops;
}

}  // namespace folwyn_tools
