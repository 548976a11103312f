/*
 * Builds the fixed 848-byte VTC record a plug-in is given from a parsed VTC header, and reads the
 * volume count and protocol name back out of such a record, storing integers little-endian byte by
 * byte.
 */
#include "host/vtc_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace standin {
namespace {

void storeLittleEndian(VtcRecord& record, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    record[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

VtcRecord makeVtcRecord(const hostfiles::VtcHeader& header) {
  VtcRecord record{};
  storeLittleEndian(record, kVtcRecordVolumesOffset,
                    static_cast<std::uint32_t>(static_cast<std::int32_t>(header.volumes)));
  // A header without a known repetition time stores 0.0f, whose bits are all zero.
  const float repetitionTime = header.repetitionTimeKnown() ? header.repetitionTimeMs : 0.0f;
  storeLittleEndian(record, kVtcRecordRepetitionTimeOffset,
                    std::bit_cast<std::uint32_t>(repetitionTime));
  // Without a linked protocol the name field stays all zero; the copy stops one byte short of the
  // field, so the zeroed record always supplies the NUL.
  if (header.linkedProtocols > 0) {
    const std::size_t length =
        std::min(header.protocolName.size(), kVtcRecordProtocolNameCapacity - 1);
    std::memcpy(record.data() + kVtcRecordProtocolNameOffset, header.protocolName.data(), length);
  }
  return record;
}

std::int32_t recordVolumes(const VtcRecord& record) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(record[kVtcRecordVolumesOffset + i]) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> recordProtocolName(const VtcRecord& record) {
  const char* field = reinterpret_cast<const char*>(record.data() + kVtcRecordProtocolNameOffset);
  const void* end = std::memchr(field, '\0', kVtcRecordProtocolNameCapacity);
  if (end == nullptr) return std::nullopt;
  return std::string(field, static_cast<const char*>(end));
}

}  // namespace standin
