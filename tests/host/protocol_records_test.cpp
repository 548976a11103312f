/*
 * Checks that a parsed protocol is copied into fixed-layout records at exact byte offsets. Each
 * test fills a raw buffer with 0xAB, fills it as an info or condition record, and reads fields
 * back by offset, so any byte the fill skips still shows 0xAB. The condition record is also
 * checked to point into the protocol's own vectors rather than hold copies.
 */
#include "host/protocol_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/protocol_fixtures.h"

namespace {

// Copies the bytes rather than casting, so no aliasing rule is broken and the offset need not be
// aligned.
std::int32_t int32At(const unsigned char* bytes, std::size_t offset) {
  std::int32_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

std::string textAt(const unsigned char* bytes, std::size_t offset) {
  // Reads up to the first NUL, so it depends on the fill having terminated the field; otherwise it
  // would run on through the 0xAB bytes that follow.
  return reinterpret_cast<const char*>(bytes + offset);
}

hostfiles::Protocol volumeProtocol() {
  hostfiles::Protocol protocol;
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // failed parse is reported and the test continues with a default protocol.
  EXPECT_TRUE(hostfiles::parseProtocol(hosttest::kVolumeProtocol, protocol, error)) << error;
  return protocol;
}

TEST(ProtocolRecords, InfoFieldsLieAtTheirOffsets) {
  // 596 bytes is the last integer field at 592 plus its 4 bytes.
  unsigned char bytes[596];
  std::memset(bytes, 0xAB, sizeof bytes);
  standin::fillProtocolInfo(volumeProtocol(), "task.prt",
                            *reinterpret_cast<standin::ProtocolInfo*>(bytes));

  EXPECT_EQ(int32At(bytes, 0), 2);
  // The file name runs from 4 to 264 and the experiment name from 265 to 567; integers start at
  // 568, and 572 to 592 carry the fixture's colours and thicknesses.
  EXPECT_EQ(textAt(bytes, 4), "task.prt");
  EXPECT_EQ(textAt(bytes, 265), "Faces and houses");
  EXPECT_EQ(int32At(bytes, 568), 1);
  EXPECT_EQ(int32At(bytes, 572), 0x000000);
  EXPECT_EQ(int32At(bytes, 576), 0xFFFFFF);
  EXPECT_EQ(int32At(bytes, 580), 0xFFFFFF);
  EXPECT_EQ(int32At(bytes, 584), 3);
  EXPECT_EQ(int32At(bytes, 588), 0xC0C0C0);
  EXPECT_EQ(int32At(bytes, 592), 2);
  // No byte keeps what stood there before: the rest of the text fields is zeroed.
  EXPECT_EQ(bytes[264], 0);
  EXPECT_EQ(bytes[567], 0);
}

TEST(ProtocolRecords, MsecProtocolReportsTimeResolutionOtherThanOne) {
  hostfiles::Protocol protocol = volumeProtocol();
  protocol.timeUnit = hostfiles::TimeUnit::Milliseconds;
  standin::ProtocolInfo info;
  standin::fillProtocolInfo(protocol, "task.prt", info);
  EXPECT_NE(info.timeResolution, 1);
}

TEST(ProtocolRecords, LongFileNameIsCutInsideItsField) {
  unsigned char bytes[596];
  std::memset(bytes, 0xAB, sizeof bytes);
  // A 400-character name keeps only its first 260 characters and is terminated at 264, so the
  // experiment name at 265 stays intact.
  standin::fillProtocolInfo(volumeProtocol(), std::string(400, 'p'),
                            *reinterpret_cast<standin::ProtocolInfo*>(bytes));
  EXPECT_EQ(textAt(bytes, 4), std::string(260, 'p'));
  EXPECT_EQ(textAt(bytes, 265), "Faces and houses");
}

TEST(ProtocolRecords, ConditionFieldsLieAtTheirOffsetsAndPointIntoTheProtocol) {
  const hostfiles::Protocol protocol = volumeProtocol();
  unsigned char bytes[288];
  std::memset(bytes, 0xAB, sizeof bytes);
  // Name in 0..255, count at 256, two 8-byte pointers at 264 and 272, colour at 280; 260 and 284
  // must read as zero rather than 0xAB.
  standin::fillProtocolCondition(protocol.conditions[0],
                                 *reinterpret_cast<standin::ProtocolCondition*>(bytes));

  EXPECT_EQ(textAt(bytes, 0), "Fixation");
  EXPECT_EQ(int32At(bytes, 256), 2);
  const std::int32_t* starts;
  const std::int32_t* ends;
  std::memcpy(&starts, bytes + 264, sizeof starts);
  std::memcpy(&ends, bytes + 272, sizeof ends);
  // The pointers are the vectors' own data, so the record is only valid while this protocol is
  // alive and its vectors are not resized.
  EXPECT_EQ(starts, protocol.conditions[0].starts.data());
  EXPECT_EQ(ends, protocol.conditions[0].ends.data());
  EXPECT_EQ(starts[1], 21);
  EXPECT_EQ(ends[1], 30);
  EXPECT_EQ(int32At(bytes, 280), 0x404040);
  EXPECT_EQ(int32At(bytes, 260), 0);
  EXPECT_EQ(int32At(bytes, 284), 0);
}

}  // namespace
