// A check of a file list before the batch: reads the list exactly as the plug-in does and looks
// at every file it names for what would stop a protocol group, or its merge, in the host.
#pragma once

#include <string>
#include <vector>

namespace folwyn_tools {

enum class Severity {
  Problem,  // would stop a group's conversion or the merge of its confounds
  Note,     // stops nothing, but is worth knowing (a file ignored, a file to be replaced)
};

struct Finding {
  Severity severity = Severity::Note;
  std::string entry;  // the entry as the list writes it, or the path of a file it leads to
  std::string text;   // one sentence, no final line break
};

struct GroupCheck {
  std::string protocol;           // the protocol entry as written
  std::string run;                // what is known of the run before it: runLine of run_check.h
  std::vector<Finding> findings;  // words of the group the list reader skipped, then in list order
};

struct ListCheck {
  bool read = false;  // false: the list could not be read (error says why); nothing else set
  std::string error;
  int declaredCount = 0;
  std::vector<Finding> listFindings;  // the list as a whole and entries before the first protocol
  std::vector<GroupCheck> groups;     // one per protocol entry, in list order

  int count(Severity severity) const;
};

// What a check is told besides the list.
struct CheckOptions {
  // The anatomical document the batch will run with (the host looks for protocols in its folder
  // too); empty when not known.
  std::string anatomical;
};

// Checks the list at listPath: the list's words (UTF-16, words the reader skips, entries whose
// kind hangs on letter case, paths with blanks split into words), its entries (resolved,
// classified and grouped by the plug-in's own list reader), the files they name, which protocol
// the host takes for each group, each group's run (its VTC's header and its protocol, read as the
// stand-in host reads them), the confound files read by the plug-in's own readers and measured
// against the run, files that groups share, and the design matrices an earlier run left beside
// the VTCs. Reads files only; writes nothing. Never throws for anything a file holds. For library
// callers as well as folwyn-check (folwyn-list checks the list it writes).
ListCheck checkFileList(const std::string& listPath, const CheckOptions& options = {});

}  // namespace folwyn_tools
