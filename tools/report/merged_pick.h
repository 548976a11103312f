// Which merged design matrix of a group the report shows.
#pragma once

#include <string>

#include "tools/common/group_files.h"

namespace folwyn_tools {

// Which merged design matrix the report shows. The z-transform answer of the run is unknown to
// the report: when only one of the two names exists that one is taken; when both do, the one
// written last (by modification time; the z-transformed one when the times are equal), and note
// says so; when neither does, empty.
struct MergedPick {
  std::string path;
  std::string note;
};
MergedPick pickMergedFile(const GroupFiles& files);

}  // namespace folwyn_tools
