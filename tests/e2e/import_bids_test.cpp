// From a BIDS dataset to a batch, end to end: folwyn-import on the example dataset, the runs'
// VTCs made under the names of the list, the import again (Rest up to each run's end, the check
// clean), and the batch through the stand-in host. Every run's design matrix must hold the same
// predictors in the same order, and every merged one the confounds' motion values in mm and
// degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

Strings split(const std::string& line, char separator) {
  Strings fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

Strings linesOf(const std::string& text) {
  Strings lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The data rows of a merged design matrix (tab-separated, names on the line after the colours),
// with its names.
struct Merged {
  Strings names;
  std::vector<std::vector<double>> rows;
};

Merged readMerged(const std::string& path) {
  const Strings lines = linesOf(readFile(path));
  Merged merged;
  EXPECT_GT(lines.size(), 9u) << path;
  if (lines.size() <= 9) return merged;
  merged.names = split(lines[8], '\t');
  for (std::size_t i = 9; i < lines.size(); ++i) {
    std::vector<double> row;
    for (const std::string& field : split(lines[i], '\t')) {
      if (!field.empty()) row.push_back(std::stod(field));
    }
    merged.rows.push_back(row);
  }
  return merged;
}

// The motion columns of an fMRIPrep confounds table, rotations in degrees.
std::vector<std::array<double, 6>> confoundsMotion(const fs::path& table) {
  const Strings lines = linesOf(readFile(table.string()));
  const Strings header = split(lines.at(0), '\t');
  const char* const names[] = {"trans_x", "trans_y", "trans_z", "rot_x", "rot_y", "rot_z"};
  std::vector<std::array<double, 6>> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Strings cells = split(lines[i], '\t');
    std::array<double, 6> row{};
    for (std::size_t c = 0; c < 6; ++c) {
      const auto column = std::find(header.begin(), header.end(), names[c]) - header.begin();
      row[c] = std::stod(cells.at(static_cast<std::size_t>(column))) *
               (c >= 3 ? 180.0 / std::numbers::pi : 1.0);
    }
    rows.push_back(row);
  }
  return rows;
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ImportBidsEndToEnd, EveryRunGetsTheSamePredictorsAndTheConfoundsInMmAndDegrees) {
  TempDir dir;
  const fs::path dataset = dir.path() / "bids";
  const fs::path out = dir.path() / "batch";
  fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "bids", dataset, fs::copy_options::recursive);
  const std::string import = shellQuote(FOLWYN_IMPORT_PATH) + " bids " +
                             shellQuote(dataset.string()) + " " + shellQuote(out.string());
  ProcessResult first = runCommand(import);
  ASSERT_EQ(first.status, 0) << first.output;

  // The VTCs, made under the names the list gives them: 100 volumes of 2 s.
  const Strings list = linesOf(readFile((out / "filelist.txt").string()));
  ASSERT_EQ(list.size(), 12u);
  Strings designMatrices;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i].size() < 4 || list[i].substr(list[i].size() - 4) != ".vtc") continue;
    const std::string protocol = list[i - 1];
    ProcessResult made =
        runCommand("cd " + shellQuote(out.string()) + " && " + shellQuote(FOLWYN_HOST_PATH) +
                   " make-vtc --volumes 100 --tr 2000 --protocol " + shellQuote(protocol) +
                   " --condition face " + shellQuote(list[i]));
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string vtcStem = list[i].substr(0, list[i].size() - 4);
    const std::string protocolName = fs::path(protocol).stem().string();
    designMatrices.push_back(vtcStem + "_" + protocolName + ".sdm");
  }
  ASSERT_EQ(designMatrices.size(), 4u);

  ProcessResult second = runCommand(import);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("ends at 200 s, the run's end"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("4 group(s), 0 problem(s), 1 note(s)"), std::string::npos)
      << second.output;

  writeText(out / "anat.vmr", "anatomical document\n");
  writeText(out / "answers.txt", "yesno yes\nfloat 1\nyesno yes\nyesno no\nfile filelist.txt\n");
  ProcessResult batch = runHost("--quiet --vmr anat.vmr --answers answers.txt",
                                (out / "log.txt").string(), out.string());
  ASSERT_EQ(batch.status, 0) << batch.output;
  const Strings log = readLogEntries((out / "log.txt").string());
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "*.sdm file(s) available in the *.vtc file directory.");

  // The same predictors in the same order in every run's design matrix, Rest skipped.
  for (const std::string& name : designMatrices) {
    const Strings lines = linesOf(readFile((out / name).string()));
    ASSERT_GT(lines.size(), 8u) << name;
    EXPECT_EQ(lines[8], "\"face\" \"house\" \"scrambled\" \"Constant\"") << name;
    EXPECT_EQ(lines.size(), 9u + 100u) << name;
  }

  // The merged design matrices of the three runs with confounds: the motion columns are the
  // confounds' values, translations in mm and rotations in degrees.
  const Strings motionNames = {"\"Translation TW-X [mm]\"", "\"Translation TW-Y [mm]\"",
                               "\"Translation TW-Z [mm]\"", "\"Rotation TW-X [deg]\"",
                               "\"Rotation TW-Y [deg]\"",   "\"Rotation TW-Z [deg]\""};
  const char* const withConfounds[] = {"sub-01_task-objects_run-1", "sub-01_task-objects_run-2",
                                       "sub-02_task-objects_run-1"};
  for (std::size_t r = 0; r < 3; ++r) {
    const std::string stem = designMatrices[r].substr(0, designMatrices[r].size() - 4);
    const Merged merged = readMerged((out / (stem + "_3DMC.sdm")).string());
    const std::string subject = std::string(withConfounds[r]).substr(0, 6);
    const auto expected =
        confoundsMotion(dataset / "derivatives/fmriprep" / subject / "func" /
                        (std::string(withConfounds[r]) + "_desc-confounds_timeseries.tsv"));
    ASSERT_EQ(merged.rows.size(), expected.size()) << stem;
    for (std::size_t c = 0; c < 6; ++c) {
      const auto column = std::find(merged.names.begin(), merged.names.end(), motionNames[c]) -
                          merged.names.begin();
      ASSERT_EQ(column, static_cast<std::ptrdiff_t>(3 + c)) << stem;
      for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_NEAR(merged.rows[row].at(static_cast<std::size_t>(column)), expected[row][c],
                    1e-6 + 1e-5 * std::abs(expected[row][c]))
            << stem << " row " << row << " " << motionNames[c];
      }
    }
  }
  EXPECT_FALSE(
      fs::exists(out / (designMatrices[3].substr(0, designMatrices[3].size() - 4) + "_3DMC.sdm")));
}

}  // namespace
