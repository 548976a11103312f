// What the list check says of the list's words themselves, before any file is read: a list saved
// as UTF-16, words the list reader skipped, entries whose kind hangs on the letter case of their
// marker, and paths with blanks that the reader split into several words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/file_list.h"
#include "tools/check/list_check.h"

namespace folwyn_tools {

// True when the file at listPath starts as UTF-16 text does: a UTF-16 byte order mark, or NUL
// bytes in every other place of its first line.
bool savedAsUtf16(const std::string& listPath);

// The problem of a word the list reader skipped, named by its place and its printable start:
// `word 7 ("run1/run1\0_HR.rtc")`.
Finding skippedWordFinding(const SkippedListWord& skipped);

// Where an entry stands, for what the plug-in does with an entry of no known kind there.
enum class EntryPlace {
  BeforeFirstProtocol,
  VtcSlot,      // right after a protocol, where its VTC belongs
  InGroup,      // after a group's VTC, with its confound files
};

// The problem of an entry that would be a protocol, VTC or confound file but for the letter case
// of its marker (".PRT", ".Vtc", "_3dmc", "_hr", "_Rvt"): what the plug-in does with it where it
// stands (group names the group it falls into, "group 2 (run2/task.prt)", for InGroup) and the
// entry it most likely means. None for an entry whose kind the letter case does not change.
std::optional<Finding> letterCaseProblem(const ListEntry& entry, EntryPlace place,
                                         const std::string& group);

// A path with blanks that the list reader split into words: the entries from first on, count of
// them, name a file only once joined with blanks.
struct SplitPath {
  std::size_t first = 0;
  std::size_t count = 0;
  std::string joined;  // the entries joined by one blank each
};

// Every run of entries that names no file as its words do but names a file once joined with
// blanks (relative joined paths from the list's folder), at most 12 words long, in list order.
std::vector<SplitPath> splitPaths(const std::vector<ListEntry>& entries,
                                  const std::string& listPath);

// The problem of a split path, showing the entry as it must be written, in double quotes.
Finding splitPathProblem(const SplitPath& split, const std::vector<ListEntry>& entries);

}  // namespace folwyn_tools
