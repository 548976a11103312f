// The smallest VTC a test needs: one voxel of 16-bit values in the host's layout, with a given
// number of volumes and repetition time.
#pragma once

#include <cstdint>
#include <string>

#include "hostfiles/vtc_file.h"

// The header of such a run: data type 16-bit, box 0-1 on each axis at resolution 1.
hostfiles::VtcHeader oneVoxelRun(std::int16_t volumes, float repetitionTimeMs);

// Writes such a run to path with data bytes (2 per volume; filled with 'v' when empty). False
// with error set when it cannot be written.
bool writeOneVoxelVtc(const std::string& path, std::int16_t volumes, float repetitionTimeMs,
                      std::string& error, std::string data = "");
