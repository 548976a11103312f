/*
 * Parses the folwyn-check command line, runs the list check and prints its findings group by
 * group, turning the outcome into an exit status. checkCommand gathers the options and the one
 * list path, hands them to checkFileList, and passes the ListCheck it returns to printCheck, which
 * hides notes when only problems are wanted. A wrong command line prints its message with the
 * usage line of kCheckHelp and returns 2, the same status as a list that cannot be read.
 */
#include "tools/check/check_command.h"

#include <ostream>
#include <string>
#include <vector>

#include "tools/common/group_files.h"

namespace folwyn_tools {

// The last text states the exit statuses; it has to stay in step with the three constants below.
const ToolHelp kCheckHelp = {
    "folwyn-check",
    "checks a file list before the batch, as the plug-in and the host will read it, and prints "
    "per protocol group its run and every problem (what would stop the group or its merge, or "
    "make a design matrix that does not describe its run) and note",
    "FILE_LIST [--anatomical FILE] [--problems]",
    {
        {"--anatomical FILE",
         "the anatomical document (*.vmr) of the batch: the host looks for protocols in its "
         "folder too"},
        {"--problems", "print only the problems and the summary (notes are still counted)"},
    },
    "folwyn-check study/filelist.txt --anatomical study/anat/subject01.vmr --problems",
    "0 nothing would stop a group, 1 something would, 2 the list cannot be read or the command "
    "line is wrong",
};

namespace {

constexpr int kNothingStops = 0;
constexpr int kSomethingStops = 1;
constexpr int kCannotCheck = 2;

void printFindings(const std::vector<Finding>& findings, bool problemsOnly, std::ostream& out) {
  for (const Finding& finding : findings) {
    const bool problem = finding.severity == Severity::Problem;
    if (problemsOnly && !problem) continue;
    out << "  " << (problem ? "problem" : "note") << ": " << finding.entry << " " << finding.text
        << "\n";
  }
}

bool anyProblem(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.severity == Severity::Problem) return true;
  }
  return false;
}

int usageError(const std::string& message, std::ostream& err) {
  err << "folwyn-check: " << message << "\n" << usageLine(kCheckHelp);
  return kCannotCheck;
}

}  // namespace

int printCheck(const ListCheck& check, const std::string& listPath, bool problemsOnly,
               std::ostream& out) {
  out << "Checking " << listPath << ": " << check.groups.size() << " protocol group(s)\n";
  // The list heading appears only when something will be printed under it: a problem with
  // problemsOnly, any finding without.
  if (problemsOnly ? anyProblem(check.listFindings) : !check.listFindings.empty()) {
    out << "The list:\n";
    printFindings(check.listFindings, problemsOnly, out);
  }
  for (std::size_t g = 0; g < check.groups.size(); ++g) {
    const GroupCheck& group = check.groups[g];
    // Skipped groups still use up their number, so the headings keep the list's numbering: with
    // problems only in groups 1 and 3, the output shows Group 1 and Group 3.
    if (problemsOnly && !anyProblem(group.findings)) continue;
    out << "Group " << g + 1 << ": " << group.protocol << "\n";
    if (!problemsOnly) out << "  " << group.run << "\n";
    // With problemsOnly a group reaching here has a problem, so "ok" is printed only in the full
    // listing.
    if (group.findings.empty()) out << "  ok\n";
    printFindings(group.findings, problemsOnly, out);
  }
  // Counted over every finding whatever problemsOnly hides, so the summary still counts notes.
  const int problems = check.count(Severity::Problem);
  const int notes = check.count(Severity::Note);
  out << "Summary: " << check.groups.size() << " group(s), " << problems << " problem(s), " << notes
      << " note(s): "
      << (problems > 0 ? "the batch would not convert and merge every group."
                       : "nothing would stop a group.")
      << "\n";
  // Notes never raise the status; one problem anywhere makes it 1.
  return problems > 0 ? kSomethingStops : kNothingStops;
}

int checkCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string listPath;
  CheckOptions options;
  bool problemsOnly = false;
  // The loop starts at argv[0], so the caller passes only the words after the command's name.
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--problems") {
      problemsOnly = true;
    } else if (arg == "--anatomical") {
      // The bound is checked before ++i so a trailing --anatomical never reads past argc.
      if (i + 1 >= argc) return usageError("--anatomical needs the anatomical document", err);
      options.anatomical = argv[++i];
      // Checked while parsing, so a missing anatomical document ends with status 2 before the list
      // is read.
      if (!isRegularFile(options.anatomical)) {
        return usageError("the anatomical document " + options.anatomical + " does not exist",
                          err);
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg, err);
    } else if (listPath.empty()) {
      listPath = arg;
    } else {
      return usageError("one file list only", err);
    }
  }
  if (listPath.empty()) return usageError("FILE_LIST is needed", err);
  const ListCheck check = checkFileList(listPath, options);
  // An unreadable list prints nothing to out, only the error to err.
  if (!check.read) {
    err << "folwyn-check: " << check.error << "\n";
    return kCannotCheck;
  }
  return printCheck(check, listPath, problemsOnly, out);
}

}  // namespace folwyn_tools
