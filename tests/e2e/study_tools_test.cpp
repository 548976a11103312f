// The user tools as command-line programs: --help and --version of each, and a made-up study of
// 20 subjects x 4 runs laid out after the BIDS convention, listed by folwyn-list, checked,
// converted end to end by the plug-in through the stand-in host and reported.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/one_voxel_vtc.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each tool's --help must exit 0, open with its name and a colon, and hold the usage, options,
// example and exit status parts. Its --version must print exactly the name and the project
// version.
TEST(ToolCommandLines, EveryToolAnswersHelpAndVersion) {
  const struct {
    const char* name;
    const char* path;
  } tools[] = {{"folwyn-check", FOLWYN_CHECK_PATH},
               {"folwyn-list", FOLWYN_LIST_PATH},
               {"folwyn-preview", FOLWYN_PREVIEW_PATH},
               {"folwyn-report", FOLWYN_REPORT_PATH},
               {"folwyn-import", FOLWYN_IMPORT_PATH}};
  for (const auto& tool : tools) {
    const std::string name = tool.name;
    const ProcessResult help = runCommand(shellQuote(tool.path) + " --help");
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.output.rfind(name + ": ", 0), 0u) << help.output;
    const std::vector<std::string> parts = {
        "\nusage: " + name + " ",      "\noptions:\n  --", "\n  --help ", "\n  --version ",
        "\nexample:\n  " + name + " ", "\nexit status: 0 "};
    for (const std::string& part : parts) {
      EXPECT_NE(help.output.find(part), std::string::npos) << name << ": " << part;
    }
    const ProcessResult version = runCommand(shellQuote(tool.path) + " --version");
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.output, name + " " + FOLWYN_PROJECT_VERSION + "\n");
    // Anywhere on the command line, as other programs take them.
    EXPECT_EQ(runCommand(shellQuote(tool.path) + " a b --help").status, 0) << name;
  }
}

// 20 subjects of 4 runs make the 80 groups that the list, log and report counts below expect.
constexpr int kSubjects = 20;
constexpr int kRuns = 4;
// Both each VTC's length and each motion file's number of rows.
constexpr std::int16_t kVolumes = 40;

// Pads with one zero below 10: 7 gives "07", 12 gives "12".
std::string twoDigits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

// Blocks of 10 volumes: fixation, then faces or houses, shifted a little from run to run.
std::string protocol(int run) {
  std::string text =
      "FileVersion: 2\nResolutionOfTime: Volumes\nExperiment: made-up faces and houses\n"
      "BackgroundColor: 0 0 0\nTextColor: 255 255 255\nTimeCourseColor: 255 255 255\n"
      "TimeCourseThick: 3\nReferenceFuncColor: 192 192 192\nReferenceFuncThick: 2\n\n"
      "NrOfConditions: 3\n\n";
  // shift moves the faces block and the fixation around it by one volume per run while all 40
  // volumes stay covered. Run 3 gives fixation 1-12 and 23-30, faces 13-22 and houses 31-40.
  const int shift = run - 1;
  text += "Fixation\n2\n1 " + std::to_string(10 + shift) + "\n" + std::to_string(21 + shift) +
          " 30\nColor: 64 64 64\n\n";
  text += "Faces\n1\n" + std::to_string(11 + shift) + " " + std::to_string(20 + shift) +
          "\nColor: 255 0 0\n\n";
  text += "Houses\n1\n31 40\nColor: 0 0 255\n";
  return text;
}

// Six motion estimates per volume, a slow drift of its own for each run.
std::string motion(int subject, int run) {
  std::string text =
      "FileVersion: 1\nNrOfPredictors: 6\nNrOfDataPoints: " + std::to_string(kVolumes) +
      "\nIncludesConstant: 0\nFirstConfoundPredictor: 1\n\n"
      "255 0 0 0 255 0 0 0 255 255 255 0 255 0 255 0 255 255\n"
      "\"Translation X [mm]\" \"Translation Y [mm]\" \"Translation Z [mm]\" \"Rotation X [deg]\" "
      "\"Rotation Y [deg]\" \"Rotation Z [deg]\"\n";
  for (int v = 0; v < kVolumes; ++v) {
    for (int c = 0; c < 6; ++c) {
      // A drift of 0.001 v (c + 1) plus a small sine that differs by subject and run. For subject
      // 1, run 1, volume 0 and column 0 it is 0.01 sin 2, about 0.0091.
      text += " " + std::to_string(0.001 * v * (c + 1) + 0.01 * std::sin(subject + run + v + c));
    }
    text += "\n";
  }
  return text;
}

// Builds a one-voxel VTC, protocol and motion file for every run, then runs list, check, host
// conversion and report on the study, each through its own program, checking counts and names at
// every step.
TEST(MadeUpStudy, TwentySubjectsOfFourRunsAreListedCheckedConvertedAndReported) {
  TempDir dir;
  const fs::path study = dir.path() / "study";
  for (int s = 1; s <= kSubjects; ++s) {
    const std::string subject = "sub-" + twoDigits(s);
    const fs::path func = study / subject / "func";
    fs::create_directories(func);
    fs::create_directories(study / subject / "anat");
    std::ofstream(study / subject / "anat" / (subject + "_T1w.vmr")) << "anatomical document\n";
    for (int r = 1; r <= kRuns; ++r) {
      const std::string stem = subject + "_task-faces_run-" + std::to_string(r);
      std::string error;
      ASSERT_TRUE(
          writeOneVoxelVtc((func / (stem + "_bold.vtc")).string(), kVolumes, 2000.0f, error))
          << error;
      std::ofstream(func / (stem + "_events.prt")) << protocol(r);
      std::ofstream(func / (stem + "_3DMC.sdm")) << motion(s, r);
    }
  }

  // Timing starts after the files are written, so it covers listing, checking, converting and
  // reporting.
  const auto start = std::chrono::steady_clock::now();
  // Listing from inside the study makes every entry relative, as the expected list below writes
  // them.
  const ProcessResult listed = runCommand("cd " + shellQuote(study.string()) + " && " +
                                          shellQuote(FOLWYN_LIST_PATH) + " . filelist.txt");
  ASSERT_EQ(listed.status, 0) << listed.output;
  EXPECT_NE(listed.output.find("Summary: 80 group(s), 0 problem(s), 0 note(s)"), std::string::npos)
      << listed.output;
  // Subjects and runs in order, each protocol with its own run's VTC and motion file.
  const std::string list = readFile((study / "filelist.txt").string());
  // The count comes first, then three lines per group, subjects outer and runs inner.
  std::string expected = "80\n";
  for (int s = 1; s <= kSubjects; ++s) {
    for (int r = 1; r <= kRuns; ++r) {
      const std::string stem = "sub-" + twoDigits(s) + "/func/sub-" + twoDigits(s) +
                               "_task-faces_run-" + std::to_string(r);
      expected += stem + "_events.prt\n" + stem + "_bold.vtc\n" + stem + "_3DMC.sdm\n";
    }
  }
  EXPECT_EQ(list, expected);

  const ProcessResult checked =
      runCommand(shellQuote(FOLWYN_CHECK_PATH) + " " +
                 shellQuote((study / "filelist.txt").string()) + " --problems");
  EXPECT_EQ(checked.status, 0) << checked.output;

  // The host runs in the study folder, so the list named in the answers and the --vmr path are
  // both relative to it.
  std::ofstream(study / "answers.txt")
      << "yesno yes\nfloat 1\nyesno yes\nyesno yes\nfile filelist.txt\n";
  const ProcessResult converted =
      runHost("--quiet --vmr sub-01/anat/sub-01_T1w.vmr --answers answers.txt",
              (dir.path() / "run.log").string(), study.string());
  ASSERT_EQ(converted.status, 0) << converted.output;
  const std::vector<std::string> log = readLogEntries((dir.path() / "run.log").string());
  // The completion line may sit anywhere in the log.
  bool allAvailable = false;
  for (const std::string& line : log) {
    allAvailable = allAvailable || line == "*.sdm file(s) available in the *.vtc file directory.";
  }
  EXPECT_TRUE(allAvailable);
  int saved = 0;
  int merged = 0;
  // Outputs are told from inputs by "_bold_sub-", which only the VTC stem joined to the protocol
  // name yields, e.g. sub-01_task-faces_run-1_bold_sub-01_task-faces_run-1_events.sdm. The merged
  // ones also contain "_3DMC_z.sdm", and each run must give one of each.
  for (const auto& entry : fs::recursive_directory_iterator(study)) {
    const std::string name = entry.path().filename().string();
    if (name.find("_bold_sub-") == std::string::npos) continue;
    (name.find("_3DMC_z.sdm") != std::string::npos ? merged : saved) += 1;
  }
  EXPECT_EQ(saved, kSubjects * kRuns);
  EXPECT_EQ(merged, kSubjects * kRuns);

  const ProcessResult reported =
      runCommand("cd " + shellQuote(study.string()) + " && " + shellQuote(FOLWYN_REPORT_PATH) +
                 " filelist.txt report.html --tsv report.tsv");
  ASSERT_EQ(reported.status, 0) << reported.output;
  EXPECT_NE(reported.output.find("report of 80 protocol group(s)"), std::string::npos);
  EXPECT_NE(reported.output.find("(0 with missing or damaged files)"), std::string::npos)
      << reported.output;
  // The first getline drops the header. Each later row must hold the subject's two digits, an
  // empty field and the run, in subject-then-run order, so row 5 is subject 02, run 2.
  std::istringstream rows(readFile((study / "report.tsv").string()));
  std::string row;
  std::getline(rows, row);
  int line = 0;
  while (std::getline(rows, row)) {
    const int s = line / kRuns + 1;
    const int r = line % kRuns + 1;
    EXPECT_NE(row.find("\t" + twoDigits(s) + "\t\t" + std::to_string(r) + "\t"), std::string::npos)
        << row;
    ++line;
  }
  // The report must have exactly one row per run.
  EXPECT_EQ(line, kSubjects * kRuns);
  std::cout << "[ info ] 20 subjects x 4 runs listed, checked, converted and reported in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
            << " s\n";
}

}  // namespace
