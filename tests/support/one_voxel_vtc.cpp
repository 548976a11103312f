/*
 * Fills the VTC header of a one-voxel run of 16-bit values and writes it with
 * hostfiles::writeVtcFile, making up the data when the caller gives none.
 */
#include "tests/support/one_voxel_vtc.h"

hostfiles::VtcHeader oneVoxelRun(std::int16_t volumes, float repetitionTimeMs) {
  hostfiles::VtcHeader header;
  header.dataType = hostfiles::kVtcUnsigned16;
  header.volumes = volumes;
  header.xEnd = header.yEnd = header.zEnd = 1;
  header.repetitionTimeMs = repetitionTimeMs;
  return header;
}

bool writeOneVoxelVtc(const std::string& path, std::int16_t volumes, float repetitionTimeMs,
                      std::string& error, std::string data) {
  // Two bytes per volume: 6 volumes give 12 bytes of 'v'.
  if (data.empty()) data.assign(2 * static_cast<std::size_t>(volumes), 'v');
  return hostfiles::writeVtcFile(path, oneVoxelRun(volumes, repetitionTimeMs), data, error);
}
