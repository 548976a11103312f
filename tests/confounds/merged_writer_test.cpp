/*
 * Tests the writer that adds motion, heart-rate and respiration confound columns to a design
 * matrix file and saves the result under a name made of the input name and per-kind suffixes.
 * Helpers build input texts and ConfoundSet values in memory. TempFolder supplies the files and
 * FakeHost collects every log line, which the tests read back through FakeHost::log(). Each test
 * or block constructs its own FakeHost before calling the writer and expects a log holding only
 * that call's lines. The expectations fix the output text byte for byte, the order of the log
 * lines, and which files are left in the folder after each stop.
 */
#include "confounds/merged_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "confounds/merged_name.h"
#include "confounds/output_buffer.h"
#include "plugin/host_services.h"
#include "tests/confounds/temp_folder.h"
#include "tests/support/fake_host.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

using Log = std::vector<std::string>;

// The lines joined, each followed by the platform's line end.
std::string lines(const std::vector<std::string>& text) {
  std::string joined;
  // kLineEnd follows the last line as well, so an expected text ends with a line end, as the
  // writer's output does.
  for (const std::string& line : text) joined += line + std::string(kLineEnd);
  return joined;
}

// The design matrix of the worked examples: three predictors A, B, C and three rows.
std::string exampleInput(int includesConstant) {
  // The colour line holds one RGB triple per predictor. With Constant 1, C is treated as the
  // constant: it moves after the confounds and its values print as "1.000000". With Constant 0, C
  // keeps its place among the copied predictors and prints as "1".
  return "Version 1\nPredictors 3\nRows 3\nConstant " + std::to_string(includesConstant) +
         "\nFirst 3\n\n"
         "255 0 0   0 255 0   255 255 255\n"
         "A B C\n"
         "0.5 0 1\n"
         "0.25 0.125 1\n"
         "0 0.75 1\n";
}

// Six motion predictors whose first three rows hold fixed values; the row count of the set is
// given by points.
ConfoundSet exampleMotion(int points = 3) {
  ConfoundSet set;
  set.nrOfPredictors = 6;
  set.nrOfDataPoints = points;
  // These six colours appear in the output's colour line after those of the copied predictors.
  set.motionColors = {
      {{255, 50, 50}, {50, 255, 50}, {50, 50, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}}};
  set.motionColumns = {{{0.1, 0.15, 0.2},
                        {-0.2, -0.25, -0.3},
                        {0.05, 0.05, 0.1},
                        {0, 0.002, 0.004},
                        {0.01, 0.01, 0.02},
                        {-0.03, -0.035, -0.04}}};
  // resize cuts the columns to fewer than three points or pads them with 0.5. For example,
  // exampleMotion(100) has rows 3 to 99 all at 0.5, and exampleMotion(2) keeps only the first two
  // rows.
  for (auto& column : set.motionColumns) column.resize(static_cast<std::size_t>(points), 0.5);
  return set;
}

// A heart-rate or respiration set of one predictor per name, every column of points values.
ConfoundSet tableSet(ConfoundKind kind, std::vector<std::string> names, int points,
                     bool zTransformed = false) {
  ConfoundSet set;
  set.kind = kind;
  set.nrOfPredictors = static_cast<std::int32_t>(names.size());
  set.nrOfDataPoints = points;
  set.zTransformed = zTransformed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Predictor i gets colour (255, 255, 20*i) and a column filled with 0.25*i. For names {"H",
    // "H2"} this gives colours 255 255 0 and 255 255 20, and columns of 0 and 0.25.
    set.colorTable.push_back({255, 255, static_cast<std::int32_t>(20 * i)});
    set.columns.emplace_back(static_cast<std::size_t>(points), 0.25 * static_cast<double>(i));
  }
  set.predictorNames = std::move(names);
  return set;
}

// Each label ends with a tab, so an expected names line that adds "\tC" has two tabs before the
// constant's name.
const char* const kMotionLabels =
    "\"Translation TW-X [mm]\"\t\"Translation TW-Y [mm]\"\t\"Translation TW-Z [mm]\"\t"
    "\"Rotation TW-X [deg]\"\t\"Rotation TW-Y [deg]\"\t\"Rotation TW-Z [deg]\"\t";

// The worked example has 3 + 6 = 9 predictors. A blank line follows the first header line. The
// colours run A, B, the six motion colours, then C last, with a trailing space. Copied values keep
// their short form ("0.5", "0"), motion values print in shortest form, and the constant prints
// with six decimals.
const std::string kExampleOneOutput = lines({
    "Version 1",
    "",
    "Predictors 9",
    "Rows 3",
    "Constant 1",
    "First 3",
    "",
    "255 0 0 0 255 0 255 50 50 50 255 50 50 50 255 255 255 0 255 0 255 0 255 255 255 255 255 ",
    std::string("A\tB\t") + kMotionLabels + "\tC",
    "0.5\t0\t0.1\t-0.2\t0.05\t0\t0.01\t-0.03\t1.000000",
    "0.25\t0.125\t0.15\t-0.25\t0.05\t0.002\t0.01\t-0.035\t1.000000",
    "0\t0.75\t0.2\t-0.3\t0.1\t0.004\t0.02\t-0.04\t1.000000",
});

// The output goes beside the input with "_3DMC" before the extension. Only the name line is
// logged, and the input stays unchanged.
TEST(MergedWriter, WorkedExampleWithConstantAndMotion) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("run1_task.sdm", exampleInput(1));
  ConfoundSet motion = exampleMotion();
  std::string name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
  EXPECT_EQ(name, folder.file("run1_task_3DMC.sdm"));
  EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name}));
  EXPECT_EQ(readFileText(name), kExampleOneOutput);
  EXPECT_EQ(readFileText(input), exampleInput(1));
}

// The same design matrix as the host saves it: header values in column 26, each value in a
// field of twelve characters with no separator, so that values touch. It merges to the same
// text as the worked example, and what the writer reports matches; a value that runs into text
// stops the merge and leaves no file.
TEST(MergedWriter, ReadsItsInputInTheHostsLayoutWithTouchingValues) {
  FakeHost host;
  TempFolder folder;
  const std::string hostLayout =
      "Version:                  1\n\nPredictors:               3\nRows:                     3\n"
      "Constant:                 1\nFirst:                    3\n\n"
      "255 0 0   0 255 0   255 255 255\n"
      "A B C\n"
      "         0.5           0           1\n"
      "        0.25       0.125           1\n"
      "           0        0.75           1\n";
  std::string input = folder.write("run1_task.sdm", hostLayout);
  ConfoundSet motion = exampleMotion();
  MergedWrite result;
  std::string name =
      writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false, &result);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.rows, 3);
  std::string expected = kExampleOneOutput;
  // The host layout keeps a colon after each header key. The expected text is built by adding ":"
  // to the first occurrence of each key, which is always in the header.
  for (const char* key : {"Version", "Predictors", "Rows", "Constant", "First"}) {
    expected.replace(expected.find(key), std::string(key).size(), std::string(key) + ":");
  }
  EXPECT_EQ(readFileText(name), expected);

  // The 24 replaced characters are two twelve-character fields. They become "-0.000412771" and
  // "-1.23457e-05", which touch, and the writer must split them at the second value's sign.
  const std::string touching =
      std::string(hostLayout)
          .replace(hostLayout.find("        0.25       0.125"), 24, "-0.000412771-1.23457e-05");
  input = folder.write("run2_task.sdm", touching);
  name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false, &result);
  EXPECT_TRUE(result.written);
  // The two touching values come out separated by a tab, followed by the first motion value of
  // that row.
  EXPECT_NE(readFileText(name).find("-0.000412771\t-1.23457e-05\t0.15\t"), std::string::npos);

  // Each rest replaces the constant field of the last row, eleven spaces and "1\n", with a value
  // that runs straight into text.
  for (const char* rest : {"           1x\n", "           1\"C\"\n"}) {
    std::string damaged = hostLayout;
    damaged.replace(damaged.rfind("           1\n"), 13, rest);
    input = folder.write("run3_task.sdm", damaged);
    // The log is cleared each round so that back() is this round's final line.
    FakeHost::log().clear();
    name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false, &result);
    EXPECT_FALSE(result.written) << rest;
    EXPECT_FALSE(std::filesystem::exists(name)) << rest;
    EXPECT_EQ(FakeHost::log().back(),
              "Problem with reading the design matrix file: no merged design matrix written.")
        << rest;
  }
}

// With no constant, the heart-rate column goes last and the names and value lines end with a tab.
// Each value prints with six decimals, so -1.2345678 rounds to -1.234568. The set's z flag adds
// "_z" to the name.
TEST(MergedWriter, WorkedExampleWithoutConstantAndZTransformedHeartRate) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("run1_task.sdm", exampleInput(0));
  ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"H"}, 3, true);
  heartRate.colorTable = {{255, 255, 0}};
  heartRate.columns = {{0.3, -1.2345678, 2}};
  std::string name =
      writeMergedDesignMatrix(input, nullptr, &heartRate, nullptr, false, true, false);
  EXPECT_EQ(name, folder.file("run1_task_HR_z.sdm"));
  EXPECT_EQ(readFileText(name), lines({
                                    "Version 1",
                                    "",
                                    "Predictors 4",
                                    "Rows 3",
                                    "Constant 0",
                                    "First 3",
                                    "",
                                    "255 0 0 0 255 0 255 255 255 255 255 0 ",
                                    "A\tB\tC\tH\t",
                                    "0.5\t0\t1\t0.300000\t",
                                    "0.25\t0.125\t1\t-1.234568\t",
                                    "0\t0.75\t1\t2.000000\t",
                                }));
}

// Predictors come to 3 + 6 + 2 + 1 = 12, in the order motion, heart rate, respiration, then the
// constant. The colour line shows the last motion colour, heart-rate colours 255 255 0 and 255 255
// 20, respiration 255 255 0, then C's 255 255 255. Confound table values print with six decimals,
// but motion values do not.
TEST(MergedWriter, AppendsAllKindsInOrderBeforeTheConstant) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("run1_task.sdm", exampleInput(1));
  ConfoundSet motion = exampleMotion();
  ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"\"Heart rate\"", "H2"}, 3);
  ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 3);
  std::string name = writeMergedDesignMatrixAll(input, motion, heartRate, respiration);
  EXPECT_EQ(name, folder.file("run1_task_3DMC_HR_RVT.sdm"));
  std::string text = readFileText(name);
  EXPECT_NE(text.find("Predictors 12" + std::string(kLineEnd)), std::string::npos);
  EXPECT_NE(
      text.find(" 0 255 255 255 255 0 255 255 20 255 255 0 255 255 255 " + std::string(kLineEnd)),
      std::string::npos);
  EXPECT_NE(
      text.find(std::string(kMotionLabels) + "\"Heart rate\"\tH2\tR\t\tC" + std::string(kLineEnd)),
      std::string::npos);
  EXPECT_NE(text.find("-0.03\t0.000000\t0.250000\t0.000000\t1.000000" + std::string(kLineEnd)),
            std::string::npos);
}

// Header keys are copied by position whatever their names. The second value counts predictors and
// goes from 2 to 3, and a constant value of 7 is taken as "with constant". Spacing after each
// colon becomes one space, and CRLF input is read. Values are re-formatted: "0.50" becomes "0.5",
// "1e-5" becomes "1e-05", and the constant "+2" becomes "2.000000".
TEST(MergedWriter, CopiesKeysAndValuesAndNormalisesSpacing) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("x.sdm",
                                   "Alpha:   1\r\nBeta:\t\t2\r\nGamma: 2\r\nDelta:  7\r\nEps:"
                                   " -4\r\n\r\n1 2 3 4 5 6\r\n"
                                   "\"Face trials\"  \"Constant\"\r\n0.50 1\r\n1e-5 +2\r\n");
  ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 2);
  std::string name =
      writeMergedDesignMatrix(input, nullptr, nullptr, &respiration, false, false, true);
  EXPECT_EQ(name, folder.file("x_RVT.sdm"));
  EXPECT_EQ(readFileText(name), lines({
                                    "Alpha: 1",
                                    "",
                                    "Beta: 3",
                                    "Gamma: 2",
                                    "Delta: 7",
                                    "Eps: -4",
                                    "",
                                    "1 2 3 255 255 0 4 5 6 ",
                                    "\"Face trials\"\tR\t\t\"Constant\"",
                                    "0.5\t0.000000\t1.000000",
                                    "1e-05\t0.000000\t2.000000",
                                }));
}

// A large design matrix runs through several buffers; every row must come out whole.
TEST(MergedWriter, StreamsALargeDesignMatrix) {
  FakeHost host;
  TempFolder folder;
  // At 20000 rows the output spans several of the writer's buffers, so a row split badly at a
  // buffer edge would show here.
  const int rows = 20000;
  std::string input = "V 1\nP 2\nR " + std::to_string(rows) + "\nC 1\nF 2\n\n1 2 3 4 5 6\nA K\n";
  std::vector<std::string> expected = {"V 1",
                                       "",
                                       "P 8",
                                       "R " + std::to_string(rows),
                                       "C 1",
                                       "F 2",
                                       "",
                                       "1 2 3 255 50 50 50 255 50 50 50 255 255 255 "
                                       "0 255 0 255 0 255 255 4 5 6 ",
                                       std::string("A\t") + kMotionLabels + "\tK"};
  ConfoundSet motion = exampleMotion(rows);
  // exampleMotion pads with 0.5 only after row 2, so every value is set to 0.5 to make each
  // expected row alike.
  for (auto& column : motion.motionColumns) std::fill(column.begin(), column.end(), 0.5);
  for (int r = 0; r < rows; ++r) {
    input += std::to_string(r) + ".5 1\n";
    expected.push_back(std::to_string(r) + ".5\t0.5\t0.5\t0.5\t0.5\t0.5\t0.5\t1.000000");
  }
  std::string path = folder.write("big.sdm", input);
  std::string name = writeMergedDesignMatrix(path, &motion, nullptr, nullptr, true, false, false);
  EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name}));
  const std::string text = readFileText(name);
  const std::string want = lines(expected);
  // Only the first difference: a whole-text report of this size would be unreadable.
  auto [at, wanted] = std::mismatch(text.begin(), text.end(), want.begin(), want.end());
  EXPECT_TRUE(at == text.end() && wanted == want.end())
      << "differs after: "
      << std::string(text.begin(), at).substr(std::max<std::ptrdiff_t>(0, at - text.begin() - 80));
}

// Suffixes come in the order _3DMC, _HR, _RVT, each followed by _z when its own set is
// z-transformed. A null set adds nothing, and three nulls leave the name unchanged.
TEST(MergedNames, CarryTheSuffixesOfTheSelectedKinds) {
  ConfoundSet plain;
  ConfoundSet z;
  z.zTransformed = true;
  struct Case {
    const ConfoundSet* motion;
    const ConfoundSet* heartRate;
    const ConfoundSet* respiration;
    const char* expected;
  };
  const Case cases[] = {
      {&plain, nullptr, nullptr, "run1_task_3DMC.sdm"},
      {&z, nullptr, nullptr, "run1_task_3DMC_z.sdm"},
      {nullptr, &plain, nullptr, "run1_task_HR.sdm"},
      {nullptr, nullptr, &z, "run1_task_RVT_z.sdm"},
      {&plain, nullptr, &plain, "run1_task_3DMC_RVT.sdm"},
      {nullptr, &plain, &plain, "run1_task_HR_RVT.sdm"},
      {&z, &z, &plain, "run1_task_3DMC_z_HR_z_RVT.sdm"},
      {&z, &z, &z, "run1_task_3DMC_z_HR_z_RVT_z.sdm"},
      {nullptr, nullptr, nullptr, "run1_task.sdm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mergedNameOfSelection("run1_task.sdm", c.motion, c.heartRate, c.respiration),
              c.expected);
  }
  // mergedNameOfAll takes one flag for all three kinds.
  EXPECT_EQ(mergedNameOfAll("x.sdm", true), "x_3DMC_z_HR_z_RVT_z.sdm");
  EXPECT_EQ(mergedNameOfAll("x.sdm", false), "x_3DMC_HR_RVT.sdm");
  // A three-character name throws std::out_of_range, with or without a set.
  EXPECT_THROW(mergedNameOfSelection("abc", &plain, nullptr, nullptr), std::out_of_range);
  EXPECT_THROW(mergedNameOfSelection("abc", nullptr, nullptr, nullptr), std::out_of_range);
}

// writeMergedDesignMatrixAll takes its z suffixes from the motion set alone. The per-kind call
// takes each set's own flag, so the two calls write two files.
TEST(MergedWriter, AllNamesByTheMotionSetAlone) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("x.sdm", exampleInput(0));
  ConfoundSet motion = exampleMotion();
  motion.zTransformed = true;
  ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"H"}, 3, true);
  ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 3, false);
  EXPECT_EQ(writeMergedDesignMatrixAll(input, motion, heartRate, respiration),
            folder.file("x_3DMC_z_HR_z_RVT_z.sdm"));
  EXPECT_EQ(writeMergedDesignMatrix(input, &motion, &heartRate, &respiration, true, true, true),
            folder.file("x_3DMC_z_HR_z_RVT.sdm"));
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"x.sdm", "x_3DMC_z_HR_z_RVT.sdm",
                                                        "x_3DMC_z_HR_z_RVT_z.sdm"}));
}

std::string inputOfRows(int rows) {
  // Only whitespace separates the tokens here: the header, colours and name share one line, and
  // each row holds its row number.
  std::string text = "V 1 P 1 R " + std::to_string(rows) + " C 0 F 1 1 2 3 A\n";
  for (int r = 0; r < rows; ++r) text += std::to_string(r) + "\n";
  return text;
}

// Every set shorter than the design matrix logs "not sufficient" once, and the run writes no file.
TEST(MergedWriter, ChecksTheDataPointsOfItsSets) {
  TempFolder folder;
  std::string input = folder.write("x.sdm", inputOfRows(120));
  const std::string notSufficient = "Number of datapoints in *.sdm/*.rtc file(s) not sufficient!";
  {
    FakeHost host;
    ConfoundSet motion = exampleMotion(100);
    std::string name =
        writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name, notSufficient}));
  }
  {
    FakeHost host;
    ConfoundSet motion = exampleMotion(100);
    ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"H"}, 119);
    ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 120);
    std::string name =
        writeMergedDesignMatrix(input, &motion, &heartRate, &respiration, true, true, true);
    // Motion (100 points) and heart rate (119 points) are both short, so there are two lines.
    // Respiration, at exactly 120 points, passes.
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name, notSufficient, notSufficient}));
  }
  {
    FakeHost host;
    ConfoundSet motion = exampleMotion(120);
    ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"H"}, 120);
    ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 130);
    // Through writeMergedDesignMatrixAll, a respiration set longer than the rows logs the "does
    // not match" line instead.
    std::string name = writeMergedDesignMatrixAll(input, motion, heartRate, respiration);
    EXPECT_EQ(
        FakeHost::log(),
        (Log{"New filename: " + name,
             "Number of datapoints in *.sdm/*.rtc file(s) does not match the design matrix!"}));
  }
  // None of the three stopped runs left a file behind.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"x.sdm"});
  {
    // Longer sets pass; their values after the design matrix's rows are not used.
    FakeHost host;
    ConfoundSet motion = exampleMotion(130);
    // Row indices run from 0 to 119. Index 119 is the last row that is used, so 7.25 must appear
    // and 9.75, at index 120, must not.
    motion.motionColumns[0][119] = 7.25;
    motion.motionColumns[0][120] = 9.75;
    std::string name =
        writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name}));
    std::string text = readFileText(name);
    EXPECT_NE(text.find("119\t7.25\t"), std::string::npos);
    EXPECT_EQ(text.find("9.75"), std::string::npos);
  }
}

// Every stop logs its line and leaves the folder as it was: no new file, no temporary file,
// and an older file of the output name byte for byte as it stood.
TEST(MergedWriter, StopsLeaveNoFileAndKeepAnOlderOne) {
  const std::string unreadable =
      "Unable to read the design matrix file: no merged design matrix written.";
  const std::string damaged =
      "Problem with reading the design matrix file: no merged design matrix written.";
  struct Case {
    const char* what;
    const char* input;  // null: no input file
    std::string line;
  };
  // Faults in the header (the version, text where a number belongs, an early end, negative rows, a
  // constant with no predictors) give "Unable to read". Faults from the colour line on (an
  // unclosed name, missing rows, nan, an out-of-range value) give "Problem with reading".
  const Case cases[] = {
      {"newer version", "V 2 P 1 R 1 C 0 F 1 1 2 3 A 1",
       "Unsupported design matrix file version 2: no merged design matrix written."},
      {"missing input", nullptr, unreadable},
      {"empty input", "", unreadable},
      {"header text", "V 1 P one R 1 C 0 F 1 1 2 3 A 1", unreadable},
      {"header ends early", "V 1 P 1 R 1 C 0", unreadable},
      {"negative rows", "V 1 P 1 R -3 C 0 F 1", unreadable},
      {"constant without predictors", "V 1 P 0 R 0 C 1 F 1", unreadable},
      {"colour text", "V 1 P 1 R 1 C 0 F 1 1 x 3 A 1", damaged},
      {"name never closed", "V 1 P 1 R 1 C 0 F 1 1 2 3 \"A\n 1", damaged},
      {"rows end early", "V 1 P 2 R 2 C 1 F 1 1 2 3 4 5 6 A B 1 2 3", damaged},
      {"nan in a row", "V 1 P 2 R 1 C 0 F 1 1 2 3 4 5 6 A B 1 nan", damaged},
      {"value out of range", "V 1 P 2 R 1 C 0 F 1 1 2 3 4 5 6 A B 1 1e400", damaged},
  };
  for (const Case& c : cases) {
    FakeHost host;
    TempFolder folder;
    std::string input = folder.file("x.sdm");
    // In the missing-input case only the path exists, with no file behind it.
    if (c.input != nullptr) folder.write("x.sdm", c.input);
    const std::string older = "an older merged design matrix\n";
    // An older file under the output name must come through each stop byte for byte.
    std::string output = folder.write("x_RVT.sdm", older);
    std::vector<std::string> before = folder.entries();
    // Two points cover every case, since no input holds more than two rows.
    ConfoundSet respiration = tableSet(ConfoundKind::Respiration, {"R"}, 2);
    std::string name =
        writeMergedDesignMatrix(input, nullptr, nullptr, &respiration, false, false, true);
    EXPECT_EQ(name, output) << c.what;
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + output, c.line})) << c.what;
    EXPECT_EQ(readFileText(output), older) << c.what;
    EXPECT_EQ(folder.entries(), before) << c.what;
  }
}

// With every kind flag false, no suffix is added, so the output name equals the input's. The
// writer returns that name and writes nothing.
TEST(MergedWriter, NeverWritesOverItsInput) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("x.sdm", exampleInput(1));
  ConfoundSet motion = exampleMotion();
  EXPECT_EQ(writeMergedDesignMatrix(input, &motion, nullptr, nullptr, false, false, false), input);
  EXPECT_EQ(FakeHost::log(),
            (Log{"New filename: " + input,
                 "Output name equals the input name: no merged design matrix written."}));
  EXPECT_EQ(readFileText(input), exampleInput(1));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"x.sdm"});
}

// The input is missing as well, yet the expected log names only the failure to open the output.
TEST(MergedWriter, ReportsAnOutputThatCannotBeOpened) {
  FakeHost host;
  TempFolder folder;
  folder.write("x.sdm", exampleInput(0));
  std::string input = folder.file("no-such-folder/x.sdm");
  ConfoundSet motion = exampleMotion();
  std::string name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
  EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name, "Unable to open a file for writing."}));
}

TEST(MergedWriter, RefusesSetsThatDoNotHoldTheirData) {
  TempFolder folder;
  std::string input = folder.write("x.sdm", exampleInput(0));
  const std::string anyError =
      "Error while converting PRT to SDM with any of 3DMC, heart rate and respiration files.";
  // A motion set whose reading stopped after the header, and one of another count.
  ConfoundSet unread;
  // This set has counts but no motion columns, as if reading had stopped after the header.
  unread.nrOfPredictors = 6;
  unread.nrOfDataPoints = 3;
  ConfoundSet fivePredictors = exampleMotion();
  // The columns are still six, but the count says five.
  fivePredictors.nrOfPredictors = 5;
  for (const ConfoundSet* motion : {&unread, &fivePredictors}) {
    FakeHost host;
    std::string name = writeMergedDesignMatrix(input, motion, nullptr, nullptr, true, false, false);
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name, anyError}));
  }
  {
    FakeHost host;
    ConfoundSet heartRate = tableSet(ConfoundKind::HeartRate, {"H", "I"}, 3);
    // Two names but one column.
    heartRate.columns.pop_back();
    std::string name =
        writeMergedDesignMatrix(input, nullptr, &heartRate, nullptr, false, true, false);
    EXPECT_EQ(FakeHost::log(), (Log{"New filename: " + name, anyError}));
  }
  {
    FakeHost host;
    // With no set for the selected kind, the result is an empty name and only the error line is
    // logged, with no name line before it.
    EXPECT_EQ(writeMergedDesignMatrix(input, nullptr, nullptr, nullptr, false, true, false), "");
    EXPECT_EQ(FakeHost::log(), (Log{anyError}));
  }
  {
    FakeHost host;
    ConfoundSet motion = exampleMotion();
    // A name from which no output name can be built also gives an empty result and only the error
    // line.
    EXPECT_EQ(writeMergedDesignMatrix("abc", &motion, nullptr, nullptr, true, false, false), "");
    EXPECT_EQ(FakeHost::log(), (Log{anyError}));
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"x.sdm"});
}

// A name that fits a path buffer is logged whole; a longer one is cut to the line's buffer,
// never overrun.
TEST(MergedWriter, LogsTheNameLineOfALongNameWhole) {
  for (std::size_t length : {300u, 700u}) {
    FakeHost host;
    std::string input = "/no/such/folder/" + std::string(length, 'n') + ".sdm";
    ConfoundSet motion = exampleMotion();
    std::string name =
        writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
    ASSERT_FALSE(FakeHost::log().empty());
    // substr keeps a line shorter than kPathLineSize - 1 whole and cuts a longer one to that many
    // characters. The name lines here are 339 and 739 characters long.
    EXPECT_EQ(FakeHost::log()[0], ("New filename: " + name).substr(0, kPathLineSize - 1));
  }
}

// A failed rename (a folder stands under the output name) is a failed write.
TEST(MergedWriter, ReportsAFailedReplaceAndLeavesNoTemporaryFile) {
  FakeHost host;
  TempFolder folder;
  std::string input = folder.write("x.sdm", exampleInput(0));
  // The non-empty subfolder keeps a rename from replacing the folder. The expected folder entries
  // then show that no temporary file was left behind.
  std::filesystem::create_directory(folder.file("x_3DMC.sdm"));
  std::filesystem::create_directory(folder.file("x_3DMC.sdm/keep"));
  ConfoundSet motion = exampleMotion();
  std::string name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
  EXPECT_EQ(FakeHost::log(),
            (Log{"New filename: " + name,
                 "Unable to write the merged design matrix: no merged design matrix written."}));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("x_3DMC.sdm/keep")));
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"x.sdm", "x_3DMC.sdm"}));
}

#ifndef _WIN32
// The disk fills up while the merged file is written: the writes fail, and the older file stays.
TEST(MergedWriter, ReportsAFullDiskAndKeepsTheOlderFile) {
  FakeHost host;
  TempFolder folder;
  // At 50000 rows of nine values each, the output is far beyond the 100000-byte limit set below.
  std::string input = folder.write("x.sdm", inputOfRows(50000));
  std::string output = folder.write("x_3DMC.sdm", "older\n");
  ConfoundSet motion = exampleMotion(50000);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string name = writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false);
  // The limit and the handler are restored right after the call, before any check reads files.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(FakeHost::log(),
            (Log{"New filename: " + name,
                 "Unable to write the merged design matrix: no merged design matrix written."}));
  EXPECT_EQ(readFileText(output), "older\n");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"x.sdm", "x_3DMC.sdm"}));
}
#endif

TEST(MergedWriter, WritesTheSameUnderADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The locale name is copied, since a later setlocale call may overwrite the text the pointer
  // refers to.
  std::string saved = previous != nullptr ? previous : "C";
  bool comma = false;
  // Several spellings of a decimal-comma locale are tried, because installed names differ between
  // systems.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      comma = true;
      break;
    }
  }
  if (!comma) GTEST_SKIP() << "no decimal-comma locale installed";
  std::string text;
  {
    FakeHost host;
    TempFolder folder;
    std::string input = folder.write("run1_task.sdm", exampleInput(1));
    ConfoundSet motion = exampleMotion();
    text =
        readFileText(writeMergedDesignMatrix(input, &motion, nullptr, nullptr, true, false, false));
  }
  // The locale is restored before the comparison, so a failing expectation leaves the process in
  // its saved locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, kExampleOneOutput);
}

}  // namespace
