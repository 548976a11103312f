/*
 * Resolves one protocol group of list entries into the files of a run: the protocol, the VTC right
 * after it, and any motion, heart-rate and respiration entries. It also derives the design matrix
 * name and both merged-name variants from them. pickMergedFile then checks on disk which merged
 * file to show. GroupFiles holds pointers into entries, so entries must outlive it and must not be
 * resized.
 */
#include "tools/report/group_files.h"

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
  // The same set is passed for each kind present, differing only in zTransformed; a null pointer
  // marks a kind that is absent.
  ConfoundSet set;
  set.zTransformed = zTransformed;
  // When all three kinds are present, the name comes from mergedNameOfAll instead of the selection
  // form.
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
  // If the entry after the protocol is not a VTC, only the protocol is set and no names are
  // derived.
  if (vtcAt >= group.end || entries[vtcAt].kind != VtcEntry) return files;
  files.vtc = &entries[vtcAt];
  for (std::size_t i = vtcAt + 1; i < group.end; ++i) {
    const ListEntry& entry = entries[i];
    // When a kind appears more than once in the group, the last entry of that kind is kept.
    if (entry.kind == MotionEntry) files.motion = &entry;
    if (entry.kind == HeartRateEntry) files.heartRate = &entry;
    if (entry.kind == RespirationEntry) files.respiration = &entry;
  }
  // The protocol's file name as the list writes it, as the batch hands it to the host.
  const std::string protocolFileName =
      extractFileName(files.protocol->written.c_str(), false, false).value_or(std::string());
  files.designMatrix = designMatrixNameFor(files.vtc->path.c_str(), protocolFileName);
  // Without any confound file the merged names stay empty, and pickMergedFile then returns an
  // empty pick because mergedZ is empty.
  if (files.motion != nullptr || files.heartRate != nullptr || files.respiration != nullptr) {
    files.mergedZ = mergedName(files, true);
    files.mergedPlain = mergedName(files, false);
  }
  return files;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path native = fileio::nativePath(path);
  // An empty native path counts as no file. Errors from the check give false through error instead
  // of throwing.
  return !native.empty() && std::filesystem::is_regular_file(native, error);
}

MergedPick pickMergedFile(const GroupFiles& files) {
  MergedPick pick;
  if (files.mergedZ.empty()) return pick;
  const bool z = isRegularFile(files.mergedZ);
  const bool plain = isRegularFile(files.mergedPlain);
  // When exactly one of the two files exists, it is shown without a note.
  if (z != plain) {
    pick.path = z ? files.mergedZ : files.mergedPlain;
    return pick;
  }
  // When neither file exists, both path and note stay empty.
  if (!z) return pick;
  std::error_code zError;
  std::error_code plainError;
  const auto zTime = std::filesystem::last_write_time(fileio::nativePath(files.mergedZ), zError);
  const auto plainTime =
      std::filesystem::last_write_time(fileio::nativePath(files.mergedPlain), plainError);
  // If either write time cannot be read, or the two times are equal, the z-transformed file is
  // chosen.
  const bool plainNewer = !zError && !plainError && plainTime > zTime;
  pick.path = plainNewer ? files.mergedPlain : files.mergedZ;
  pick.note = std::string("both the z-transformed and the plain merged design matrix exist; the ") +
              (plainNewer ? "plain" : "z-transformed") + " one, written last, is shown";
  return pick;
}

}  // namespace folwyn_tools
