// The make-vtc subcommand: a VTC in the host's layout, read back field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/documents.h"
#include "hostfiles/vtc_file.h"
#include "tests/host/host_test_support.h"
#include "tests/host/protocol_fixtures.h"

namespace {

// Passes the words as argv with no program name before them. The pointers stay valid because
// words, taken by value, lives until the call returns.
int makeVtc(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return standin::makeVtcCommand(static_cast<int>(argv.size()), argv.data());
}

struct ReadBack {
  hostfiles::VtcHeader header;
  std::string data;
};

ReadBack readBack(const std::string& path) {
  ReadBack read;
  std::string error;
  EXPECT_TRUE(hostfiles::readVtcFile(path, 1 << 20, read.header, read.data, error)) << error;
  return read;
}

TEST(MakeVtc, WritesEveryFieldGivenAndDataOfTheExactSize) {
  hosttest::QuietHost host;
  hosttest::Folder folder;
  const std::string out = folder.file("run1.vtc");
  ASSERT_EQ(makeVtc({"--volumes", "12", "--tr", "1500", "--resolution", "2", "--box",
                     "10,20,-4,0,30,36", "--data-type", "float", "--source", "run1.fmr", out}),
            0);
  const ReadBack read = readBack(out);
  const hostfiles::VtcHeader& h = read.header;
  EXPECT_EQ(h.fileVersion, 3);
  EXPECT_EQ(h.sourceName, "run1.fmr");
  EXPECT_EQ(h.linkedProtocols, 0);
  EXPECT_EQ(h.dataType, hostfiles::kVtcFloat32);
  EXPECT_EQ(h.volumes, 12);
  EXPECT_EQ(h.resolution, 2);
  EXPECT_EQ((std::vector<int>{h.xStart, h.xEnd, h.yStart, h.yEnd, h.zStart, h.zEnd}),
            (std::vector<int>{10, 20, -4, 0, 30, 36}));
  EXPECT_EQ(h.repetitionTimeMs, 1500.0f);
  // At resolution 2 the box spans (20-10)/2 = 5, (0+4)/2 = 2 and (36-30)/2 = 3 voxels. That gives
  // 30 voxels times 12 volumes times 4 bytes per float.
  EXPECT_EQ(read.data.size(), 5u * 2u * 3u * 12u * 4u);
  // The file holds only the header and the data.
  EXPECT_EQ(std::filesystem::file_size(out), 31u + 8u + read.data.size());
}

TEST(MakeVtc, SmallDefaultsAndTheSameBytesEveryTime) {
  hosttest::QuietHost host;
  hosttest::Folder folder;
  ASSERT_EQ(makeVtc({"--volumes", "180", "--tr", "2000", folder.file("a.vtc")}), 0);
  ASSERT_EQ(makeVtc({"--volumes", "180", "--tr", "2000", folder.file("b.vtc")}), 0);
  const ReadBack read = readBack(folder.file("a.vtc"));
  EXPECT_EQ(read.header.dataType, hostfiles::kVtcUnsigned16);
  EXPECT_EQ(read.header.resolution, 3);
  // With the defaults the box holds 18 voxels at resolution 3 and the data are 16-bit.
  EXPECT_EQ(read.header.dimX() * read.header.dimY() * read.header.dimZ(), 18u);
  EXPECT_EQ(read.data.size(), 18u * 180u * 2u);  // a few kilobytes
  // Two runs with the same options must give identical bytes.
  EXPECT_EQ(hosttest::readBytes(folder.file("a.vtc")), hosttest::readBytes(folder.file("b.vtc")));
}

// The mean of the responding voxels (every other one) at each volume.
std::vector<double> respondingMeans(const ReadBack& read) {
  const std::size_t voxels = read.header.dimX() * read.header.dimY() * read.header.dimZ();
  std::vector<double> means;
  for (std::size_t v = 0; v < static_cast<std::size_t>(read.header.volumes); ++v) {
    double sum = 0.0;
    for (std::size_t x = 0; x < voxels; x += 2) {
      // Data run volume by volume, with all voxels of volume v before those of v + 1. Each value
      // is two bytes, low byte first.
      const std::size_t at = 2 * (v * voxels + x);
      sum += static_cast<unsigned char>(read.data[at]) |
             static_cast<unsigned char>(read.data[at + 1]) << 8;
    }
    // The even indices 0, 2, ... number (voxels + 1) / 2, for example 500 of the 1000 voxels of a
    // 10 x 10 x 10 box.
    means.push_back(sum / static_cast<double>((voxels + 1) / 2));
  }
  return means;
}

TEST(MakeVtc, RespondsWeaklyToTheNamedCondition) {
  hosttest::QuietHost host;
  hosttest::Folder folder;
  // "Face trials" is on at volumes 11-20 of 40 (TR 2 s); its response peaks some 5 s later.
  const std::string protocol = folder.write("task.prt", hosttest::kVolumeProtocol);
  const std::string out = folder.file("run.vtc");
  // The box 0..30 at resolution 3 gives 10 voxels per axis, 1000 in all.
  ASSERT_EQ(makeVtc({"--volumes", "40", "--tr", "2000", "--protocol", protocol, "--condition",
                     "Face trials", "--box", "0,30,0,30,0,30", "--resolution", "3", out}),
            0);
  const std::vector<double> means = respondingMeans(readBack(out));
  double on = 0.0, off = 0.0;
  // Indices 14 to 20 follow the block's start at index 10 by a few volumes, where the response is
  // high. Indices 0 to 6 come before the block.
  for (int v = 14; v < 21; ++v) on += means[static_cast<std::size_t>(v)] / 7.0;
  for (int v = 0; v < 7; ++v) off += means[static_cast<std::size_t>(v)] / 7.0;
  EXPECT_GT(on - off, 10.0);  // about 2 % of a baseline near 1000
  EXPECT_LT(on - off, 40.0);

  testing::internal::CaptureStderr();
  // A condition the protocol lacks ends with 2, names the condition on stderr, and writes no file.
  EXPECT_EQ(makeVtc({"--volumes", "40", "--tr", "2000", "--protocol", protocol, "--condition",
                     "Houses", folder.file("none.vtc")}),
            2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no condition \"Houses\""),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("none.vtc")));
}

TEST(MakeVtc, RefusesBadCommandLinesAndWritesNothing) {
  hosttest::QuietHost host;
  hosttest::Folder folder;
  const std::string out = folder.file("run1.vtc");
  // Every case ends with 1. The cases are: a missing --volumes, --tr or output; a count written as
  // 12x, -3 or 40000; a negative TR; an unknown option; two outputs; resolution 4; a box of five
  // numbers; the box 0,10,0,9,0,6; data type double; --protocol without --condition; and --volumes
  // with no value.
  const std::vector<std::vector<std::string>> cases = {
      {"--tr", "2000", out},
      {"--volumes", "120", out},
      {"--volumes", "120", "--tr", "2000"},
      {"--volumes", "12x", "--tr", "2000", out},
      {"--volumes", "-3", "--tr", "2000", out},
      {"--volumes", "40000", "--tr", "2000", out},
      {"--volumes", "120", "--tr", "-2000", out},
      {"--volumes", "120", "--tr", "2000", "--colour", out},
      {"--volumes", "120", "--tr", "2000", out, out},
      {"--volumes", "120", "--tr", "2000", "--resolution", "4", out},
      {"--volumes", "120", "--tr", "2000", "--box", "0,9,0,9,0", out},
      {"--volumes", "120", "--tr", "2000", "--box", "0,10,0,9,0,6", out},
      {"--volumes", "120", "--tr", "2000", "--data-type", "double", out},
      {"--volumes", "120", "--tr", "2000", "--protocol", "task.prt", out},
      {"--volumes"},
  };
  // stderr is captured only to keep the refusal messages out of the test output.
  testing::internal::CaptureStderr();
  for (const auto& words : cases) {
    EXPECT_EQ(makeVtc(words), 1) << words.size() << " words";
  }
  testing::internal::GetCapturedStderr();
  // None of the refused lines, several of which name out, left a file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
  testing::internal::CaptureStderr();
  // A sound command line whose output folder does not exist fails with 2, not 1.
  EXPECT_EQ(makeVtc({"--volumes", "10", "--tr", "2000", folder.file("missing/run1.vtc")}), 2);
  testing::internal::GetCapturedStderr();
}

}  // namespace
