/*
 * Checks parseProtocol, which reads protocol text into a Protocol and reports failure through an
 * error string, and readProtocolFile, which does the same for a path. The inputs are three
 * fixtures (volumes, msec and a version 3 parametric protocol) and variants made from them by one
 * text replacement or by rewriting line ends. Each test either compares the parsed fields or
 * checks that parsing fails, sets an error and leaves the output protocol untouched.
 */
#include "hostfiles/protocol_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/host_test_support.h"
#include "tests/host/protocol_fixtures.h"

namespace {

using hostfiles::Protocol;
using hostfiles::TimeUnit;

// Replaces only the first match; if the pattern is absent, the text comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// With "\n \t\n", every line is followed by a line holding only a space and a tab.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += lineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(ProtocolFile, ReadsHeaderAndConditionsInVolumes) {
  Protocol protocol;
  std::string error;
  ASSERT_TRUE(hostfiles::parseProtocol(hosttest::kVolumeProtocol, protocol, error)) << error;

  EXPECT_EQ(protocol.fileVersion, 2);
  EXPECT_EQ(protocol.timeUnit, TimeUnit::Volumes);
  EXPECT_EQ(protocol.experimentName, "Faces and houses");
  EXPECT_EQ(protocol.backgroundColor, 0x000000);
  EXPECT_EQ(protocol.textColor, 0xFFFFFF);
  EXPECT_EQ(protocol.timeCourseThickness, 3);
  EXPECT_EQ(protocol.referenceColor, 0xC0C0C0);
  EXPECT_EQ(protocol.referenceThickness, 2);
  ASSERT_EQ(protocol.conditions.size(), 2u);

  EXPECT_EQ(protocol.conditions[0].name, "Fixation");
  // starts and ends run in parallel: interval k covers starts[k] to ends[k], so Fixation covers
  // 1–10 and 21–30.
  EXPECT_EQ(protocol.conditions[0].starts, (std::vector<std::int32_t>{1, 21}));
  EXPECT_EQ(protocol.conditions[0].ends, (std::vector<std::int32_t>{10, 30}));
  EXPECT_EQ(protocol.conditions[0].color, 0x404040);
  EXPECT_EQ(protocol.conditions[1].name, "Face trials");
  EXPECT_EQ(protocol.conditions[1].starts, (std::vector<std::int32_t>{11}));
  EXPECT_EQ(protocol.conditions[1].ends, (std::vector<std::int32_t>{20}));
  EXPECT_EQ(protocol.conditions[1].color, 0xFF0000);
}

TEST(ProtocolFile, ReadsMsecAndConditionsWithoutIntervals) {
  Protocol protocol;
  std::string error;
  ASSERT_TRUE(hostfiles::parseProtocol(hosttest::kMsecProtocol, protocol, error)) << error;
  EXPECT_EQ(protocol.timeUnit, TimeUnit::Milliseconds);
  EXPECT_EQ(protocol.conditions[0].ends, (std::vector<std::int32_t>{19999, 59999}));

  // Gives the second condition an interval count of 0 and removes its one interval; it then parses
  // with no intervals and still has its colour line.
  std::string empty = replaced(hosttest::kMsecProtocol, "1\n20000 39999\n", "0\n");
  ASSERT_TRUE(hostfiles::parseProtocol(empty, protocol, error)) << error;
  EXPECT_TRUE(protocol.conditions[1].starts.empty());
  EXPECT_EQ(protocol.conditions[1].color, 0xFF0000);
}

TEST(ProtocolFile, LineEndsByteOrderMarkAndBlankLinesReadTheSame) {
  Protocol reference;
  std::string error;
  ASSERT_TRUE(hostfiles::parseProtocol(hosttest::kVolumeProtocol, reference, error));
  // The variants are CRLF, CR only, extra whitespace-only lines, and a UTF-8 byte order mark
  // before the text.
  const std::vector<std::string> variants = {
      withLineEnds(hosttest::kVolumeProtocol, "\r\n"),
      withLineEnds(hosttest::kVolumeProtocol, "\r"),
      withLineEnds(hosttest::kVolumeProtocol, "\n \t\n"),
      "\xEF\xBB\xBF" + hosttest::kVolumeProtocol,
  };
  for (const std::string& text : variants) {
    Protocol protocol;
    ASSERT_TRUE(hostfiles::parseProtocol(text, protocol, error)) << error;
    ASSERT_EQ(protocol.conditions.size(), 2u);
    EXPECT_EQ(protocol.conditions[1].name, "Face trials");
    EXPECT_EQ(protocol.conditions[0].ends, reference.conditions[0].ends);
    EXPECT_EQ(protocol.experimentName, reference.experimentName);
  }
}

struct DamagedCase {
  const char* what;
  std::string text;
};

TEST(ProtocolFile, RefusesDamagedTextsAndKeepsTheProtocol) {
  const std::string& good = hosttest::kVolumeProtocol;
  // Each case differs from the good text by one change. The name limits match the records: a
  // 256-character condition name does not fit the 256-byte name field together with its NUL, and
  // 303 characters do not fit the 303-byte experiment field.
  const std::vector<DamagedCase> cases = {
      {"empty", ""},
      {"binary", std::string("\x01\x02\xff\xfe garbage", 13)},
      {"NUL byte", replaced(good, "Fixation", std::string("Fixa\0tion", 9))},
      {"no NrOfConditions", good.substr(0, good.find("NrOfConditions"))},
      {"header line without colon", replaced(good, "FileVersion:", "FileVersion")},
      {"unknown time unit", replaced(good, "Volumes", "seconds")},
      {"colour component above 255",
       replaced(good, "BackgroundColor:    0 0 0", "BackgroundColor: 0 0 256")},
      {"colour with two components", replaced(good, "Color: 255 0 0", "Color: 255 0")},
      {"negative condition count", replaced(good, "NrOfConditions:  2", "NrOfConditions: -1")},
      {"more conditions declared", replaced(good, "NrOfConditions:  2", "NrOfConditions: 3")},
      {"huge condition count", replaced(good, "NrOfConditions:  2", "NrOfConditions: 2147483647")},
      {"fewer conditions declared", replaced(good, "NrOfConditions:  2", "NrOfConditions: 1")},
      {"interval count not a number", replaced(good, "Fixation\n2\n", "Fixation\ntwo\n")},
      {"fewer intervals than declared", replaced(good, "Fixation\n2\n", "Fixation\n3\n")},
      {"interval with one number", replaced(good, "11  20", "11")},
      {"interval with three numbers", replaced(good, "11  20", "11 20 30")},
      {"reversed interval", replaced(good, "11  20", "20  11")},
      {"negative interval", replaced(good, " 1  10", "-1  10")},
      {"missing colour line", replaced(good, "Color: 64 64 64\n", "")},
      {"cut in an interval list", good.substr(0, good.find("21  30"))},
      {"condition name too long", replaced(good, "Fixation", std::string(256, 'x'))},
      {"experiment name too long", replaced(good, "Faces and houses", std::string(303, 'x'))},
  };
  for (const DamagedCase& damaged : cases) {
    Protocol protocol;
    // A sentinel that shows a failed parse does not leave partial results in the output.
    protocol.experimentName = "untouched";
    std::string error;
    EXPECT_FALSE(hostfiles::parseProtocol(damaged.text, protocol, error)) << damaged.what;
    EXPECT_FALSE(error.empty()) << damaged.what;
    EXPECT_EQ(protocol.experimentName, "untouched") << damaged.what;
  }
}

// Version 3 protocols carry parametric weights after each interval: read like the same design
// without them, the weights kept beside the intervals, and refused when a weight is missing or
// no number.
TEST(ProtocolFile, ReadsParametricWeightsAndKeepsTheIntervals) {
  Protocol plain;
  Protocol weighted;
  std::string error;
  ASSERT_TRUE(hostfiles::parseProtocol(hosttest::kMsecProtocol, plain, error)) << error;
  ASSERT_TRUE(hostfiles::parseProtocol(hosttest::kParametricProtocol, weighted, error)) << error;
  EXPECT_EQ(weighted.fileVersion, 3);
  ASSERT_EQ(weighted.conditions.size(), plain.conditions.size());
  for (std::size_t i = 0; i < plain.conditions.size(); ++i) {
    EXPECT_EQ(weighted.conditions[i].name, plain.conditions[i].name);
    EXPECT_EQ(weighted.conditions[i].starts, plain.conditions[i].starts);
    EXPECT_EQ(weighted.conditions[i].ends, plain.conditions[i].ends);
    EXPECT_EQ(weighted.conditions[i].color, plain.conditions[i].color);
    EXPECT_TRUE(plain.conditions[i].weights.empty());
  }
  // Protocols without a weights header report 0 weights per interval.
  EXPECT_EQ(plain.weightsPerInterval, 0);
  EXPECT_EQ(weighted.weightsPerInterval, 1);
  // Weights are stored flat in interval order: one weight for each of Fixation's two intervals,
  // 1.0 and 1.5.
  EXPECT_EQ(weighted.conditions[0].weights, (std::vector<double>{1.0, 1.5}));
  EXPECT_EQ(weighted.conditions[1].weights, (std::vector<double>{0.75}));
  const std::string& good = hosttest::kParametricProtocol;
  // "weights undeclared" keeps the weights in the text but declares 0, so each weighted interval
  // line has one number too many.
  const std::vector<DamagedCase> cases = {
      {"weight missing", replaced(good, "39999  0.75", "39999")},
      {"weight not a number", replaced(good, "39999  0.75", "39999  high")},
      {"weight not finite", replaced(good, "39999  0.75", "39999  nan")},
      {"two weights for one", replaced(good, "39999  0.75", "39999  0.75 1")},
      {"negative weight count", replaced(good, "ParametricWeights:  1", "ParametricWeights: -1")},
      {"weights undeclared", replaced(good, "ParametricWeights:  1", "ParametricWeights: 0")},
  };
  for (const DamagedCase& damaged : cases) {
    Protocol protocol;
    EXPECT_FALSE(hostfiles::parseProtocol(damaged.text, protocol, error)) << damaged.what;
  }
}

TEST(ProtocolFile, ReadsFilesAndRefusesMissingOnes) {
  hosttest::Folder folder;
  Protocol protocol;
  std::string error;
  ASSERT_TRUE(hostfiles::readProtocolFile(folder.write("task.prt", hosttest::kMsecProtocol),
                                          protocol, error))
      << error;
  EXPECT_EQ(protocol.conditions.size(), 2u);
  // The error is exactly "cannot be opened", without the path.
  EXPECT_FALSE(hostfiles::readProtocolFile(folder.file("missing.prt"), protocol, error));
  EXPECT_EQ(error, "cannot be opened");
  // A directory path is refused as well.
  EXPECT_FALSE(hostfiles::readProtocolFile(folder.path().string(), protocol, error));
}

}  // namespace
