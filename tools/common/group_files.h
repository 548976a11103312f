// The files of one protocol group of a file list, found as the plug-in names them: its protocol
// and VTC entries, the confound files its confound stage takes, the design matrix it saves and
// the merged design matrix its confound stage writes. The tools look for them by these names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/file_list.h"

namespace folwyn_tools {

struct GroupFiles {
  const ListEntry* protocol = nullptr;
  const ListEntry* vtc = nullptr;  // null when no VTC entry follows the protocol
  // The last motion, heart-rate and respiration entries after the VTC (those the plug-in takes).
  const ListEntry* motion = nullptr;
  const ListEntry* heartRate = nullptr;
  const ListEntry* respiration = nullptr;
  std::string designMatrix;  // the saved design matrix's path; empty without a VTC
  // The merged design matrix's path with and without the z-transform; empty without confounds.
  std::string mergedZ;
  std::string mergedPlain;
};

// The files of group (of entries, which must outlive the result), named by the batch's own
// rules: the design matrix by designMatrixNameFor from the VTC's path and the protocol's file
// name as the list writes it; the merged names by mergedNameOfAll when all three kinds are
// present, mergedNameOfSelection otherwise.
GroupFiles groupFiles(const std::vector<ListEntry>& entries, const ProtocolGroup& group);

// True when path (a narrow path in the process code page) names a regular file.
bool isRegularFile(const std::string& path);

}  // namespace folwyn_tools
