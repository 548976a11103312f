/*
 * Checks formatProtocol, which renders a Protocol as text, and writeProtocolFile, which writes a
 * file only when its text would read back as the same protocol. The example study's files serve as
 * references: two are compared byte for byte, and all three are checked by a round trip through
 * parseProtocol. A hand-built version 3 protocol checks weights, empty conditions and the column
 * layout.
 */
#include "hostfiles/protocol_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using hostfiles::Protocol;

std::string exampleFile(const std::string& name) {
  return (std::filesystem::path(FOLWYN_SOURCE_DIR) / "examples" / "study" / name).string();
}

Protocol readExample(const std::string& name) {
  Protocol protocol;
  std::string error;
  EXPECT_TRUE(hostfiles::readProtocolFile(exampleFile(name), protocol, error)) << error;
  return protocol;
}

// The host's own protocols in volumes come out byte for byte; every protocol of the example
// study, the one in msec with parametric weights included, reads back to what was written.
TEST(ProtocolWriter, WritesTheHostsLayoutThatReadsBackUnchanged) {
  // The msec example is left out of the byte comparison and checked only by the round trip below.
  for (const char* name : {"run1/faces_houses.prt", "run3/face_trials.prt"}) {
    EXPECT_EQ(hostfiles::formatProtocol(readExample(name)), readFile(exampleFile(name))) << name;
  }
  for (const char* name :
       {"run1/faces_houses.prt", "run2/faces_houses_msec.prt", "run3/face_trials.prt"}) {
    const Protocol protocol = readExample(name);
    Protocol again;
    std::string error;
    ASSERT_TRUE(hostfiles::parseProtocol(hostfiles::formatProtocol(protocol), again, error))
        << name << ": " << error;
    EXPECT_TRUE(again == protocol) << name;
  }
}

TEST(ProtocolWriter, WeightsAndEmptyConditionsRoundTripInTheShortestForm) {
  Protocol protocol;
  protocol.fileVersion = 3;
  protocol.timeUnit = hostfiles::TimeUnit::Milliseconds;
  protocol.weightsPerInterval = 2;
  protocol.conditions.resize(2);
  protocol.conditions[0].name = "Button press";
  protocol.conditions[0].starts = {0, 1500};
  // Interval 0–0 is accepted. Starts and ends are padded to one shared width, six here because of
  // 123456, while weights follow two spaces apart in their shortest form (1e-300, 3).
  protocol.conditions[0].ends = {0, 123456};
  protocol.conditions[0].weights = {0.1, -2.5, 1e-300, 3.0};
  protocol.conditions[0].color = 0x0A0B0C;
  // An empty experiment name writes "Experiment:" with nothing after it. A condition with no
  // intervals and the default colour writes a count of 0 and "Color: 0 0 0".
  protocol.conditions[1].name = "Never";
  const std::string text = hostfiles::formatProtocol(protocol);
  EXPECT_NE(text.find("Experiment:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ParametricWeights:  2\n\nNrOfConditions:  2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nButton press\n2\n     0      0  0.1  -2.5\n"
                      "  1500 123456  1e-300  3\nColor: 10 11 12\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nNever\n0\nColor: 0 0 0\n"), std::string::npos) << text;
  Protocol again;
  std::string error;
  ASSERT_TRUE(hostfiles::parseProtocol(text, again, error)) << error;
  EXPECT_TRUE(again == protocol);
}

TEST(ProtocolWriter, WritesOnlyWhatReadsBackAndLeavesNoFileOtherwise) {
  TempDir dir;
  const std::string path = dir.write("run.prt", "the older protocol");
  Protocol protocol = readExample("run1/faces_houses.prt");
  std::string error;

  // Names the text cannot hold read back otherwise (or not at all): nothing is written.
  for (const char* name : {"two\nlines", "", " padded", "Color: 1 2 3\n4"}) {
    Protocol unreadable = protocol;
    unreadable.conditions[1].name = name;
    EXPECT_FALSE(hostfiles::writeProtocolFile(path, unreadable, error)) << name;
    EXPECT_NE(error.find("nothing written"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "the older protocol");
  }
  Protocol reversed = protocol;
  // An end of 0 lies below the interval's start, so parsing would refuse the interval and the
  // writer must too.
  reversed.conditions[0].ends[0] = 0;
  EXPECT_FALSE(hostfiles::writeProtocolFile(path, reversed, error));
  EXPECT_EQ(readFile(path), "the older protocol");

  // A missing folder is not created.
  EXPECT_FALSE(hostfiles::writeProtocolFile(dir.file("missing/run.prt"), protocol, error));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

  // A successful write reproduces the example's bytes exactly.
  ASSERT_TRUE(hostfiles::writeProtocolFile(path, protocol, error)) << error;
  EXPECT_EQ(readFile(path), readFile(exampleFile("run1/faces_houses.prt")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

}  // namespace
