#include "tools/common/group_files.h"

#include <filesystem>
#include <system_error>

#include "confounds/confound_set.h"
#include "confounds/merged_name.h"
#include "design/design_matrix_name.h"
#include "design/path_names.h"
#include "fileio/native_path.h"

namespace folwyn_tools {
namespace {

// The merged name for the kinds present, all of them z-transformed or none, as the confound
// stage and the writer compose it.
std::string mergedName(const GroupFiles& files, bool zTransformed) {
  ConfoundSet set;
  set.zTransformed = zTransformed;
  if (files.motion != nullptr && files.heartRate != nullptr && files.respiration != nullptr) {
    return mergedNameOfAll(files.designMatrix, zTransformed);
  }
  return mergedNameOfSelection(files.designMatrix, files.motion != nullptr ? &set : nullptr,
                               files.heartRate != nullptr ? &set : nullptr,
                               files.respiration != nullptr ? &set : nullptr);
}

}  // namespace

GroupFiles groupFiles(const std::vector<ListEntry>& entries, const ProtocolGroup& group) {
  GroupFiles files;
  files.protocol = &entries[group.protocol];
  const std::size_t vtcAt = group.protocol + 1;
  if (vtcAt >= group.end || entries[vtcAt].kind != VtcEntry) return files;
  files.vtc = &entries[vtcAt];
  for (std::size_t i = vtcAt + 1; i < group.end; ++i) {
    const ListEntry& entry = entries[i];
    if (entry.kind == MotionEntry) files.motion = &entry;
    if (entry.kind == HeartRateEntry) files.heartRate = &entry;
    if (entry.kind == RespirationEntry) files.respiration = &entry;
  }
  // The protocol's file name as the list writes it, as the batch hands it to the host.
  const std::string protocolFileName =
      extractFileName(files.protocol->written.c_str(), false, false).value_or(std::string());
  files.designMatrix = designMatrixNameFor(files.vtc->path.c_str(), protocolFileName);
  if (files.motion != nullptr || files.heartRate != nullptr || files.respiration != nullptr) {
    files.mergedZ = mergedName(files, true);
    files.mergedPlain = mergedName(files, false);
  }
  return files;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path native = fileio::nativePath(path);
  return !native.empty() && std::filesystem::is_regular_file(native, error);
}

}  // namespace folwyn_tools
