/*
 * Chooses between the z-transformed and the plain merged design matrix by which exists and, when
 * both do, by modification time.
 */
#include "tools/report/merged_pick.h"

#include <filesystem>
#include <system_error>

#include "fileio/native_path.h"

namespace folwyn_tools {

MergedPick pickMergedFile(const GroupFiles& files) {
  MergedPick pick;
  // No merged name means the group lists no confounds, and the pick stays empty.
  if (files.mergedZ.empty()) return pick;
  const bool z = isRegularFile(files.mergedZ);
  const bool plain = isRegularFile(files.mergedPlain);
  if (z != plain) {
    pick.path = z ? files.mergedZ : files.mergedPlain;
    return pick;
  }
  if (!z) return pick;
  std::error_code zError;
  std::error_code plainError;
  const auto zTime = std::filesystem::last_write_time(fileio::nativePath(files.mergedZ), zError);
  const auto plainTime =
      std::filesystem::last_write_time(fileio::nativePath(files.mergedPlain), plainError);
  // If either time cannot be read, the z-transformed file is taken, as on equal times.
  const bool plainNewer = !zError && !plainError && plainTime > zTime;
  pick.path = plainNewer ? files.mergedPlain : files.mergedZ;
  pick.note = std::string("both the z-transformed and the plain merged design matrix exist; the ") +
              (plainNewer ? "plain" : "z-transformed") + " one, written last, is shown";
  return pick;
}

}  // namespace folwyn_tools
