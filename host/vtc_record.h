// The record of a VTC header that the stand-in host hands the plug-in
// (nzGetHeaderOfVTCOfCurrentVMR) and takes back (nzSetHeaderOfVTCOfCurrentVMR): 848 bytes, filled
// from the linked VTC file.
//
//   4..7     int32 number of volumes
//   8..11    float32 repetition time in ms (0 when the file has none)
//   324..579 protocol file name, NUL-terminated, 256 bytes with the NUL
//   every other byte 0
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "hostfiles/vtc_file.h"

namespace standin {

inline constexpr std::size_t kVtcRecordSize = 848;
inline constexpr std::size_t kVtcRecordVolumesOffset = 4;
inline constexpr std::size_t kVtcRecordRepetitionTimeOffset = 8;
inline constexpr std::size_t kVtcRecordProtocolNameOffset = 324;
inline constexpr std::size_t kVtcRecordProtocolNameCapacity = 256;

using VtcRecord = std::array<unsigned char, kVtcRecordSize>;

// The record of header: its volumes, its repetition time and the linked protocol's file name
// (cut to the field when longer; the host's names fit it).
VtcRecord makeVtcRecord(const hostfiles::VtcHeader& header);

// The number of volumes the record holds.
std::int32_t recordVolumes(const VtcRecord& record);

// The protocol file name the record holds; none when the field holds no NUL within its capacity.
std::optional<std::string> recordProtocolName(const VtcRecord& record);

}  // namespace standin
