// Files that several protocol groups of one list share. Two groups of one VTC are two models of
// one run, which is fine (the VTC's header keeps the protocol of the last); a confound file in
// groups of different VTCs is another run's file in at least one of them.
#pragma once

#include <vector>

#include "batch/list_entry.h"
#include "tools/check/list_check.h"

namespace folwyn_tools {

// The files of one group that others may share: its VTC (null without one) and the confound
// files its merge takes.
struct GroupFileUse {
  const ListEntry* vtc = nullptr;
  std::vector<const ListEntry*> confounds;
};

// Adds to the last group of each sharing: a note for a VTC of several groups, naming them and the
// protocol its header keeps; a problem for a confound file of groups whose VTCs differ, naming
// the groups and their VTCs. uses holds one element per group of check, in order. Files are the
// same when their paths, made absolute and free of "." and "..", are (links are not followed).
void checkSharedFiles(const std::vector<GroupFileUse>& uses, ListCheck& check);

}  // namespace folwyn_tools
