// folwyn-report as a process on the example study converted by the real plug-in: the TSV's rows
// and columns and its figures against an independent computation from the motion files, a
// group with a missing merged file and a damaged motion file in one report, and refusals.
#include <gtest/gtest.h>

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

// Runs the report tool with arguments already quoted.
ProcessResult report(const std::string& arguments) {
  return runCommand(shellQuote(FOLWYN_REPORT_PATH) + " " + arguments);
}

Strings split(const std::string& line, char separator) {
  Strings fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  if (!line.empty() && line.back() == separator) fields.push_back("");
  return fields;
}

// The TSV as rows of fields, the header first.
std::vector<Strings> tsvRows(const std::string& text) {
  std::vector<Strings> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) rows.push_back(split(line, '\t'));
  return rows;
}

// The 19 header names in file order; the first test compares the TSV header against them.
const Strings kColumns = {"group",         "protocol",   "vtc",       "design_matrices",
                          "volumes",       "tr_ms",      "predictors", "merged_predictors",
                          "mean_fd",       "max_fd",     "volumes_above", "max_abs_r",
                          "max_r_pair",    "problems",   "subject",   "session",
                          "run",           "folwyn_version", "date"};

std::string column(const Strings& row, const std::string& name) {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    // Distinct markers tell a short row apart from a misspelt column name in a failure message.
    if (kColumns[i] == name) return i < row.size() ? row[i] : "<no such field>";
  }
  return "<no such column>";
}

// The motion estimates of a motion file, read without the plug-in: the numbers after the six
// quoted names, six a row. A "-" inside a word starts the next value (values written into
// 12-character fields touch when negative), unless it follows an exponent's "e".
std::vector<std::vector<double>> motionRows(const std::string& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  // Moves past twelve quote marks, the six quoted names, so at lands just after the last closing
  // quote.
  for (int quotes = 0; quotes < 12; ++quotes) at = text.find('"', at) + 1;
  std::istringstream words(text.substr(at));
  std::vector<double> values;
  std::string word;
  while (words >> word) {
    std::size_t start = 0;
    // i runs up to word.size() so the last value is flushed. "0.1-0.2" splits into 0.1 and -0.2,
    // while "1e-05" stays whole.
    for (std::size_t i = 1; i <= word.size(); ++i) {
      if (i == word.size() || (word[i] == '-' && word[i - 1] != 'e' && word[i - 1] != 'E')) {
        values.push_back(std::stod(word.substr(start, i - start)));
        start = i;
      }
    }
  }
  std::vector<std::vector<double>> rows;
  // Groups the values six to a row; a trailing incomplete row is dropped.
  for (std::size_t i = 0; i + 6 <= values.size(); i += 6) {
    rows.emplace_back(values.begin() + static_cast<long>(i),
                      values.begin() + static_cast<long>(i) + 6);
  }
  return rows;
}

struct Figures {
  double mean = 0;
  double max = 0;
  int above = 0;
};

// Power et al. (2012), worked out here from the rows on their own.
Figures independentFd(const std::vector<std::vector<double>>& rows, double threshold) {
  Figures f;
  double sum = 0;
  for (std::size_t t = 1; t < rows.size(); ++t) {
    double fd = 0;
    for (int c = 0; c < 6; ++c) {
      const double change = std::abs(rows[t][c] - rows[t - 1][c]);
      // The first three columns are translations in mm. Rotations in degrees become arc length on
      // a 50 mm sphere, about 0.8727 mm per degree.
      fd += c < 3 ? change : change * std::numbers::pi * 50 / 180;
    }
    sum += fd;
    f.max = std::max(f.max, fd);
    // Strictly above the threshold; a value equal to it is not counted.
    if (fd > threshold) ++f.above;
  }
  // Averaged over the rows.size() - 1 differences, since the first volume has no predecessor.
  f.mean = sum / static_cast<double>(rows.size() - 1);
  return f;
}

TEST(FolwynReport, TheExampleStudysTsvHoldsEveryGroupAndFiguresOfItsOwnComputation) {
  ConvertedStudy run;
  ASSERT_EQ(run.conversion.status, 0) << run.conversion.output;
  const std::string html = run.path("report.html");
  const std::string tsv = run.path("report.tsv");
  struct Threshold {
    std::string option;
    double mm;
  };
  // The default threshold, 0.5 mm with no option, and an explicit 0.2 mm, each checked against its
  // own independent count.
  for (const Threshold& threshold : {Threshold{"", 0.5}, Threshold{"--fd-threshold 0.2", 0.2}}) {
    ProcessResult made = report(shellQuote(run.path("filelist.txt")) + " " + shellQuote(html) +
                                " --tsv " + shellQuote(tsv) + " " + threshold.option);
    ASSERT_EQ(made.status, 0) << made.output;
    const std::vector<Strings> rows = tsvRows(readFile(tsv));
    // Rows are read back after each run, so the second run's TSV replaces the first's.
    ASSERT_EQ(rows.size(), 4u);  // the header and the three groups
    EXPECT_EQ(rows[0], kColumns);
    for (const Strings& row : rows) EXPECT_EQ(row.size(), kColumns.size());

    struct Group {
      const char* protocol;
      const char* vtc;
      const char* matrices;
      const char* volumes;
      const char* predictors;
      const char* merged;
      const char* motion;  // empty: no motion file
    };
    // Run 3 has no motion file, so it has no merged matrix and no motion figures.
    const Group groups[] = {
        {"run1/faces_houses.prt", "run1/run1.vtc", "saved found, merged found", "180", "3", "12",
         "run1/run1_3DMC.sdm"},
        {"run2/faces_houses_msec.prt", "run2/run2.vtc", "saved found, merged found", "150", "3",
         "9", "run2/run2_3DMC.rtc"},
        {"run3/face_trials.prt", "run3/run3.vtc", "saved found", "160", "3", "", ""},
    };
    for (std::size_t g = 0; g < 3; ++g) {
      const Strings& row = rows[g + 1];
      const Group& want = groups[g];
      EXPECT_EQ(column(row, "group"), std::to_string(g + 1));
      EXPECT_EQ(column(row, "protocol"), want.protocol);
      EXPECT_EQ(column(row, "vtc"), want.vtc);
      EXPECT_EQ(column(row, "design_matrices"), want.matrices);
      EXPECT_EQ(column(row, "volumes"), want.volumes);
      EXPECT_EQ(column(row, "tr_ms"), "2000");
      EXPECT_EQ(column(row, "predictors"), want.predictors);
      EXPECT_EQ(column(row, "merged_predictors"), want.merged);
      EXPECT_EQ(column(row, "problems"), "");
      EXPECT_EQ(column(row, "subject"), "");  // the example study's paths name no subject
      EXPECT_EQ(column(row, "folwyn_version"), FOLWYN_PROJECT_VERSION);
      // Only the length of the date is checked, not its value.
      EXPECT_EQ(column(row, "date").size(), 10u);
      if (std::string(want.motion).empty()) {
        for (const char* name : {"mean_fd", "max_fd", "volumes_above", "max_abs_r", "max_r_pair"}) {
          EXPECT_EQ(column(row, name), "") << name;
        }
        continue;
      }
      const auto motion = motionRows(run.path(want.motion));
      // The independent parse must find one motion row per volume before the figures are compared.
      ASSERT_EQ(std::to_string(motion.size()), want.volumes) << want.motion;
      const Figures f = independentFd(motion, threshold.mm);
      // The report's figures must agree with the independent computation to within 1e-6.
      EXPECT_NEAR(std::stod(column(row, "mean_fd")), f.mean, 1e-6) << want.motion;
      EXPECT_NEAR(std::stod(column(row, "max_fd")), f.max, 1e-6) << want.motion;
      EXPECT_EQ(column(row, "volumes_above"), std::to_string(f.above)) << want.motion;
      const double r = std::stod(column(row, "max_abs_r"));
      EXPECT_GT(r, 0);
      EXPECT_LE(r, 1);
      // The correlated pair is written as two names joined by " ~ ".
      EXPECT_NE(column(row, "max_r_pair").find(" ~ "), std::string::npos);
    }
    // Printed once, for the default threshold only.
    if (threshold.mm == 0.5) {
      std::cout << "[ info ] " << readFile(tsv);
    }
  }
  // Self-contained: no scripts, nothing fetched; the page is well-formed HTML.
  const std::string page = readFile(html);
  // Markers of scripts or fetched resources that must not appear in the page.
  for (const char* outside : {"<script", "src=", "<link", "@import", "url(http"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  ProcessResult lint = runCommand("xmllint --html --noout " + shellQuote(html));
  EXPECT_EQ(lint.status, 0) << lint.output;
}

TEST(FolwynReport, AMissingMergedFileAndADamagedMotionFileGetTheirRowsAndTheReportGoesOn) {
  ConvertedStudy run;
  ASSERT_EQ(run.conversion.status, 0) << run.conversion.output;
  // Removes run1's merged design matrix before the report runs.
  fs::remove(run.path("run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm"));
  std::string motion = readFile(run.path("run2/run2_3DMC.rtc"));
  // Halving the motion file makes it end partway through its rows.
  motion.resize(motion.size() / 2);  // the file ends inside its rows
  std::ofstream(run.path("run2/run2_3DMC.rtc"), std::ios::binary) << motion;

  const std::string html = run.path("report.html");
  const std::string tsv = run.path("report.tsv");
  ProcessResult made = report(shellQuote(run.path("filelist.txt")) + " " + shellQuote(html) +
                              " --tsv " + shellQuote(tsv));
  ASSERT_EQ(made.status, 0) << made.output;
  // The summary counts both damaged groups.
  EXPECT_NE(made.output.find("(2 with missing or damaged files)"), std::string::npos)
      << made.output;
  const std::vector<Strings> rows = tsvRows(readFile(tsv));
  ASSERT_EQ(rows.size(), 4u);

  // Run 1: no merged design matrix, but its motion figures and correlations from its files.
  EXPECT_EQ(column(rows[1], "design_matrices"), "saved found, merged missing");
  EXPECT_NE(column(rows[1], "problems").find("merged design matrix missing: neither "),
            std::string::npos);
  EXPECT_NE(column(rows[1], "mean_fd"), "");
  EXPECT_NE(column(rows[1], "max_abs_r"), "");
  // Run 2: its merged file is there, its motion file is refused with the reader's reason.
  EXPECT_EQ(column(rows[2], "design_matrices"), "saved found, merged found");
  EXPECT_EQ(column(rows[2], "mean_fd"), "");
  EXPECT_EQ(column(rows[2], "volumes_above"), "");
  const std::string reason = "run2_3DMC.rtc: the plug-in's reader found it damaged: line ";
  EXPECT_NE(column(rows[2], "problems").find("motion file"), std::string::npos);
  EXPECT_NE(column(rows[2], "problems").find(reason), std::string::npos) << rows[2].back();
  // Run 3 as before.
  EXPECT_EQ(column(rows[3], "design_matrices"), "saved found");
  EXPECT_EQ(column(rows[3], "problems"), "");

  const std::string page = readFile(html);
  // In the HTML page the reader's apostrophe is escaped as "&apos;".
  EXPECT_NE(page.find("run2_3DMC.rtc: the plug-in&apos;s reader found it damaged: line "),
            std::string::npos);
  EXPECT_NE(page.find("merged design matrix missing"), std::string::npos);
  // Run 1's picture falls back on its saved design matrix.
  EXPECT_NE(page.find(">run1_faces_houses.sdm</text>"), std::string::npos);
}

TEST(FolwynReport, RefusalsWriteNothing) {
  TempDir dir;
  // One group whose protocol and VTC do not exist on disk.
  const std::string list = dir.write("list.txt", "1\nrun1/a.prt\nrun1/a.vtc\n");
  struct Case {
    std::string arguments;
    int status;
    const char* says;
  };
  // Unreadable lists, whether missing or a directory, give status 2; usage errors give 1. "0,5" is
  // refused because the threshold needs a decimal point.
  const Case cases[] = {
      {shellQuote(dir.file("missing.txt")) + " " + shellQuote(dir.file("r.html")), 2,
       "Unable to open the file list: "},
      {shellQuote(dir.path().string()) + " " + shellQuote(dir.file("r.html")), 2,
       "Unable to open the file list: "},
      {shellQuote(list), 1, "FILE_LIST and OUT.html are needed"},
      {shellQuote(list) + " " + shellQuote(dir.file("r.txt")), 1, "must end in .html"},
      {shellQuote(list) + " " + shellQuote(dir.file("r.html")) + " --tsv " +
           shellQuote(dir.file("list.txt")),
       1, "must end in .tsv"},
      {shellQuote(list) + " " + shellQuote(dir.file("r.html")) + " --fd-threshold -1", 1,
       "--fd-threshold"},
      {shellQuote(list) + " " + shellQuote(dir.file("r.html")) + " --fd-threshold 0,5", 1,
       "--fd-threshold"},
      {shellQuote(list) + " " + shellQuote(dir.file("r.html")) + " --colour", 1,
       "unknown option --colour"},
  };
  for (const Case& c : cases) {
    ProcessResult made = report(c.arguments);
    EXPECT_EQ(made.status, c.status) << c.arguments << "\n" << made.output;
    EXPECT_NE(made.output.find(c.says), std::string::npos) << made.output;
    // No case may create the HTML output.
    EXPECT_FALSE(fs::exists(dir.file("r.html"))) << c.arguments;
  }
  // The list is unchanged, though one case named it as the TSV output.
  EXPECT_EQ(readFile(list), "1\nrun1/a.prt\nrun1/a.vtc\n");
  // A list whose group has no files at all still gives its row.
  ProcessResult made = report(shellQuote(list) + " " + shellQuote(dir.file("r.html")));
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_NE(readFile(dir.file("r.html")).find("design matrix missing: " + dir.file("run1/a_a.sdm")),
            std::string::npos);
}

}  // namespace
