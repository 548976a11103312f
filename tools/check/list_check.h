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

// Checks the list at listPath: its entries (resolved, classified and grouped by the plug-in's
// own list reader), the files they name, each group's run (its VTC's header and its protocol,
// read as the stand-in host reads them), the confound files read by the plug-in's own readers
// and measured against the run, and the design matrices an earlier run left beside the VTCs. Reads
// files only; writes nothing. Never throws for anything a file holds.
ListCheck checkFileList(const std::string& listPath);

}  // namespace folwyn_tools
