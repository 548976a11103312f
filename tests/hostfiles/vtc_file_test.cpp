/*
 * Checks reading and writing of the binary VTC header and the data size it implies. HandMadeHeader
 * builds header bytes field by field in little-endian order, independently of the library.
 * parseVtcHeader then returns Read, TooShort or Refused together with the header size, and
 * vtcHeaderBytes must rebuild the same bytes. The file-level functions readVtcHeader, readVtcFile
 * and writeVtcFile are checked for data that is short or long, long names, missing files and
 * writes that leave nothing behind.
 */
#include "hostfiles/vtc_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/host/host_test_support.h"

namespace {

// Header bytes put together by hand, field by field, independently of the writer.
struct HandMadeHeader {
  std::int16_t version = 3;
  std::string source;
  std::int16_t linked = 0;
  std::string protocol;
  std::int16_t current = 0;
  std::int16_t dataType = 2;
  std::int16_t volumes = 3;
  std::int16_t resolution = 1;
  // Start/end pairs: Y is [2],[3] and Z is [4],[5], as the refusal messages show; X is the first
  // pair, which gives dimX 178.
  std::int16_t box[6] = {0, 178, 0, 32, 0, 134};
  std::uint8_t convention = 1;
  std::uint8_t space = 3;
  float repetitionTime = 1.0f;

  // The fixed part is 31 bytes: version 2, the empty source name's NUL 1, linked 2, four int16
  // fields 8, box 12, two bytes 2 and the float 4. Each name adds its own length, and the protocol
  // name appears only when linked > 0.
  std::string bytes() const {
    std::string out;
    auto int16 = [&out](std::int16_t value) {
      // Emits the low byte first; a negative value still gives its two's-complement bytes, so a
      // start of -9 round-trips.
      out += static_cast<char>(value & 0xFF);
      out += static_cast<char>((value >> 8) & 0xFF);
    };
    int16(version);
    out += source;
    out += '\0';
    int16(linked);
    if (linked > 0) {
      out += protocol;
      out += '\0';
    }
    for (std::int16_t value : {current, dataType, volumes, resolution}) int16(value);
    for (std::int16_t value : box) int16(value);
    out += static_cast<char>(convention);
    out += static_cast<char>(space);
    std::uint32_t bits;
    // The float's bit pattern is copied out, then emitted low byte first like the int16 fields.
    std::memcpy(&bits, &repetitionTime, 4);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
    return out;
  }
};

hostfiles::VtcParse parse(const std::string& bytes, hostfiles::VtcHeader& header, std::size_t& size,
                          std::string& error) {
  return hostfiles::parseVtcHeader(bytes, header, size, error);
}

TEST(VtcFile, ReadsTheHostsHeaderOfAFloatRunAndItsDataSize) {
  // A float VTC with an empty source name, no linked protocol, 3 volumes, resolution 1, box
  // 0-178 x 0-32 x 0-134 and TR 1.0 is 31 + 178*32*134*3*4 bytes long.
  const HandMadeHeader made;
  hostfiles::VtcHeader header;
  std::size_t size = 0;
  std::string error;
  ASSERT_EQ(parse(made.bytes() + "data", header, size, error), hostfiles::VtcParse::Read) << error;
  EXPECT_EQ(size, 31u);
  EXPECT_EQ(header.headerSize(), 31u);
  EXPECT_EQ(header.dimX(), 178u);
  EXPECT_EQ(header.dimY(), 32u);
  EXPECT_EQ(header.dimZ(), 134u);
  // At resolution 1 the dimensions equal the extents: 178*32*134 voxels × 3 volumes × 4 bytes for
  // floats.
  EXPECT_EQ(hostfiles::vtcDataSize(header), 178u * 32u * 134u * 3u * 4u);
  EXPECT_EQ(header.volumes, 3);
  EXPECT_EQ(header.dataType, hostfiles::kVtcFloat32);
  EXPECT_EQ(header.leftRightConvention, 1);
  EXPECT_EQ(header.referenceSpace, 3);
  EXPECT_EQ(header.repetitionTimeMs, 1.0f);
  EXPECT_TRUE(header.repetitionTimeKnown());
  EXPECT_EQ(hostfiles::vtcHeaderBytes(header), made.bytes());
}

TEST(VtcFile, ReadsTextsAndTheLinkedProtocolAndWritesThemBackByteForByte) {
  HandMadeHeader made;
  made.source = "run1.fmr";
  made.linked = 1;
  made.protocol = "faces houses.prt";
  made.dataType = 1;
  made.resolution = 3;
  made.volumes = 180;
  const std::int16_t box[6] = {-9, 9, 100, 109, 57, 63};
  std::memcpy(made.box, box, sizeof box);
  made.repetitionTime = 2000.0f;
  hostfiles::VtcHeader header;
  std::size_t size = 0;
  std::string error;
  ASSERT_EQ(parse(made.bytes(), header, size, error), hostfiles::VtcParse::Read) << error;
  EXPECT_EQ(header.sourceName, "run1.fmr");
  EXPECT_EQ(header.linkedProtocols, 1);
  EXPECT_EQ(header.protocolName, "faces houses.prt");
  // 31 fixed bytes, plus the 8 characters of "run1.fmr" (its NUL is already counted), plus the
  // 16-character protocol name and its NUL.
  EXPECT_EQ(size, 31u + 8u + 17u);
  EXPECT_EQ(header.headerSize(), size);
  // At resolution 3 the box gives 18/3 = 6, 9/3 = 3 and 6/3 = 2 voxels, times 180 volumes, times 2
  // bytes for data type 1.
  EXPECT_EQ(hostfiles::vtcDataSize(header), 6u * 3u * 2u * 180u * 2u);
  EXPECT_EQ(hostfiles::vtcHeaderBytes(header), made.bytes());
}

TEST(VtcFile, RefusesDamagedHeadersWithOneClauseEach) {
  struct Case {
    const char* what;
    std::string bytes;
    hostfiles::VtcParse outcome;
    const char* clause;  // part of the error
  };
  auto with = [](auto change) {
    HandMadeHeader made;
    change(made);
    return made.bytes();
  };
  const std::string good = HandMadeHeader().bytes();
  // The name is 66000 bytes with no NUL, which is past the 65535-byte limit, so the header is
  // refused rather than reported as too short.
  std::string unterminated = with([](HandMadeHeader& h) { h.source = std::string(70000, 's'); });
  unterminated.resize(2 + 66000);  // no NUL within the longest name
  // A too-short case has an empty clause, and find("") always matches, so those cases check only
  // the outcome.
  const std::vector<Case> cases = {
      {"empty file", "", hostfiles::VtcParse::TooShort, ""},
      {"one byte", good.substr(0, 1), hostfiles::VtcParse::TooShort, ""},
      {"cut in the source name", with([](HandMadeHeader& h) { h.source = "abc"; }).substr(0, 4),
       hostfiles::VtcParse::TooShort, ""},
      {"cut before the repetition time", good.substr(0, 30), hostfiles::VtcParse::TooShort, ""},
      {"file version 2", with([](HandMadeHeader& h) { h.version = 2; }),
       hostfiles::VtcParse::Refused, "file version 2"},
      {"a text file", "FileVersion: 3\n", hostfiles::VtcParse::Refused, "file version"},
      {"data type 3", with([](HandMadeHeader& h) { h.dataType = 3; }), hostfiles::VtcParse::Refused,
       "data type 3"},
      {"resolution 0", with([](HandMadeHeader& h) { h.resolution = 0; }),
       hostfiles::VtcParse::Refused, "resolution 0"},
      {"resolution 4", with([](HandMadeHeader& h) { h.resolution = 4; }),
       hostfiles::VtcParse::Refused, "resolution 4"},
      {"YEnd below YStart", with([](HandMadeHeader& h) { h.box[3] = -1; }),
       hostfiles::VtcParse::Refused, "YEnd -1 below YStart 0"},
      {"empty box", with([](HandMadeHeader& h) { h.box[5] = 0; }), hostfiles::VtcParse::Refused,
       "empty box"},
      {"Z not whole voxels", with([](HandMadeHeader& h) {
         // X 177/3 = 59 and Y 33/3 = 11 divide evenly, but Z 134 leaves a remainder of 2, so only
         // Z is named.
         h.resolution = 3;
         h.box[1] = 177;
         h.box[3] = 33;
         h.box[5] = 134;
       }),
       hostfiles::VtcParse::Refused,
       "Z extent 0..134 not a whole number of voxels at resolution 3"},
      {"0 volumes", with([](HandMadeHeader& h) { h.volumes = 0; }), hostfiles::VtcParse::Refused,
       "0 volumes"},
      {"negative volumes", with([](HandMadeHeader& h) { h.volumes = -5; }),
       hostfiles::VtcParse::Refused, "-5 volumes"},
      {"negative linked protocols", with([](HandMadeHeader& h) { h.linked = -1; }),
       hostfiles::VtcParse::Refused, "negative number of linked protocols"},
      {"source name without end", unterminated, hostfiles::VtcParse::Refused,
       "source document name longer than 65535 bytes"},
      {"more data than a file holds", with([](HandMadeHeader& h) {
         // 65535³ voxels × 32767 volumes × 4 bytes is about 3.7e19, beyond what a 64-bit size can
         // count.
         h.volumes = 32767;
         const std::int16_t box[6] = {-32768, 32767, -32768, 32767, -32768, 32767};
         std::memcpy(h.box, box, sizeof box);
       }),
       hostfiles::VtcParse::Refused, "more data than a file can hold"},
  };
  for (const Case& c : cases) {
    hostfiles::VtcHeader header;
    header.sourceName = "untouched";
    std::size_t size = 0;
    std::string error;
    EXPECT_EQ(parse(c.bytes, header, size, error), c.outcome) << c.what;
    EXPECT_NE(error.find(c.clause), std::string::npos) << c.what << ": " << error;
    // A refused or short header leaves the output header as it was.
    EXPECT_EQ(header.sourceName, "untouched") << c.what;
  }
}

TEST(VtcFile, ARepetitionTimeThatIsNoTimeIsReadAsUnknown) {
  // Zero, negative, NaN and infinite times still parse as Read; only repetitionTimeKnown reports
  // false.
  for (float time : {0.0f, -2000.0f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity()}) {
    HandMadeHeader made;
    made.repetitionTime = time;
    hostfiles::VtcHeader header;
    std::size_t size = 0;
    std::string error;
    ASSERT_EQ(parse(made.bytes(), header, size, error), hostfiles::VtcParse::Read) << time;
    EXPECT_FALSE(header.repetitionTimeKnown()) << time;
  }
}

TEST(VtcFile, TellsAFileCutShortOrLongerFromItsHeader) {
  hosttest::Folder folder;
  HandMadeHeader made;
  made.box[1] = 2;
  made.box[3] = 2;
  made.box[5] = 1;  // 2 x 2 x 1 voxels, 3 volumes of floats: 48 bytes
  const std::string header = made.bytes();
  struct Case {
    std::size_t dataBytes;
    bool complete;
    const char* clause;
  };
  // Exactly 48 data bytes is complete. 47 and 0 are short, with a clause giving both counts. 50 is
  // still complete, but longer() is true and the clause names the 2 extra bytes.
  for (const Case& c : {Case{48, true, ""},
                        Case{47, false,
                             "holds 47 bytes of data where its "
                             "header promises 48 (3 volumes)"},
                        Case{0, false, "holds 0 bytes"}, Case{50, true, "holds 2 bytes more"}}) {
    const std::string path = folder.write("run.vtc", header + std::string(c.dataBytes, 'd'));
    hostfiles::VtcHeaderRead read;
    std::string error;
    ASSERT_TRUE(hostfiles::readVtcHeader(path, read, error)) << error;
    EXPECT_EQ(read.headerSize, 31u);
    EXPECT_EQ(read.dataSize(), 48u);
    EXPECT_EQ(read.complete(), c.complete) << c.dataBytes;
    EXPECT_EQ(read.longer(), c.dataBytes > 48) << c.dataBytes;
    if (*c.clause == '\0') {
      EXPECT_EQ(read.sizeClause(), "") << c.dataBytes;
    } else {
      EXPECT_NE(read.sizeClause().find(c.clause), std::string::npos) << read.sizeClause();
    }

    hostfiles::VtcHeader whole;
    std::string data;
    // readVtcFile succeeds exactly when the data is complete, and for 50 bytes it returns all 50,
    // the extra bytes included.
    EXPECT_EQ(hostfiles::readVtcFile(path, 1024, whole, data, error), c.complete) << c.dataBytes;
    if (c.complete) {
      EXPECT_EQ(data, std::string(c.dataBytes, 'd'));  // nothing dropped
    }
  }
  hostfiles::VtcHeaderRead read;
  std::string error;
  EXPECT_FALSE(hostfiles::readVtcHeader(folder.file("missing.vtc"), read, error));
  // Fixed error texts, without the path.
  EXPECT_EQ(error, "cannot be opened");
  EXPECT_FALSE(
      hostfiles::readVtcHeader(folder.write("short.vtc", header.substr(0, 20)), read, error));
  // 20 bytes are fewer than the 31 the fixed part needs.
  EXPECT_EQ(error, "shorter than a VTC header");
}

TEST(VtcFile, AHeaderWithALongNameIsReadBeyondTheFirstBlock) {
  hosttest::Folder folder;
  HandMadeHeader made;
  made.source = std::string(10000, 'n');
  made.box[1] = 1;
  made.box[3] = 1;
  made.box[5] = 1;
  // The header is 10031 bytes; 1×1×1 voxels × 3 volumes × 4 bytes gives the 12 data bytes that
  // make the file complete.
  const std::string path = folder.write("long.vtc", made.bytes() + std::string(12, 'd'));
  hostfiles::VtcHeaderRead read;
  std::string error;
  ASSERT_TRUE(hostfiles::readVtcHeader(path, read, error)) << error;
  EXPECT_EQ(read.header.sourceName.size(), 10000u);
  EXPECT_TRUE(read.complete());
}

TEST(VtcFile, WritesWholeOrNotAtAll) {
  hosttest::Folder folder;
  hostfiles::VtcHeader header;
  header.volumes = 2;
  header.xEnd = header.yEnd = header.zEnd = 1;
  header.linkedProtocols = 1;
  header.protocolName = "task.prt";
  std::string error;
  const std::string path = folder.file("run.vtc");
  // With the default data type and box starts, the 1×1×1 box and 2 volumes make 8 data bytes.
  ASSERT_TRUE(hostfiles::writeVtcFile(path, header, std::string(8, 'v'), error)) << error;
  hostfiles::VtcHeader read;
  std::string data;
  ASSERT_TRUE(hostfiles::readVtcFile(path, 1024, read, data, error)) << error;
  EXPECT_EQ(read.protocolName, "task.prt");
  EXPECT_EQ(data, std::string(8, 'v'));
  // Empty data against a header that promises 8 bytes, in a missing folder: refused, and the
  // folder is not created.
  EXPECT_FALSE(hostfiles::writeVtcFile(folder.file("missing/run.vtc"), header, "", error));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

}  // namespace
