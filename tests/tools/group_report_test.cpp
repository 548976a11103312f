// One group of the study report on small hand-made files: the run's volumes and repetition
// time from its VTC, correlations over the run's volumes with a longer confound file, a strong
// negative r marked on the page and in the TSV, and the problems of a design matrix or VTC that
// do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batch/file_list.h"
#include "tests/support/one_voxel_vtc.h"
#include "tests/support/temp_dir.h"
#include "tools/report/group_report.h"
#include "tools/report/report_html.h"
#include "tools/report/report_tsv.h"
#include "tools/report/study_report.h"

namespace {

using folwyn_tools::GroupReport;

std::string rowsText(const std::vector<std::vector<double>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (double value : row) text += std::to_string(value) + " ";
    text += "\n";
  }
  return text;
}

// A design matrix with one task predictor and the constant.
std::string designMatrix(const std::vector<double>& task) {
  std::vector<std::vector<double>> rows;
  for (double value : task) rows.push_back({value, 1.0});
  return "FileVersion: 1\nNrOfPredictors: 2\nNrOfDataPoints: " + std::to_string(task.size()) +
         "\nIncludesConstant: 1\nFirstConfoundPredictor: 2\n255 0 0 255 255 255\n"
         "\"Task\" \"Constant\"\n" +
         rowsText(rows);
}

// A motion file whose first translation is x and whose other estimates stay at 0.
std::string motionFile(const std::vector<double>& x) {
  std::vector<std::vector<double>> rows;
  for (double value : x) rows.push_back({value, 0, 0, 0, 0, 0});
  return "FileVersion: 1\nNrOfPredictors: 6\nNrOfDataPoints: " + std::to_string(x.size()) +
         "\nIncludesConstant: 0\nFirstConfoundPredictor: 1\n" +
         "255 0 0 0 255 0 0 0 255 255 255 0 255 0 255 0 255 255\n"
         "\"TX\" \"TY\" \"TZ\" \"RX\" \"RY\" \"RZ\"\n" +
         rowsText(rows);
}

struct Group {
  TempDir dir;

  // A group of a VTC of volumes (TR 1500 ms), the design matrix of task and a motion file.
  Group(std::int16_t volumes, const std::vector<double>& task, const std::vector<double>& x) {
    std::string error;
    EXPECT_TRUE(writeOneVoxelVtc(dir.file("run.vtc"), volumes, 1500.0f, error)) << error;
    dir.write("run_task.sdm", designMatrix(task));
    dir.write("run_task_3DMC.sdm", designMatrix(task));  // the merged one: only read
    dir.write("run_3DMC.sdm", motionFile(x));
  }

  folwyn_tools::StudyReport study() const {
    const std::string list =
        dir.write("list.txt", "1\n" + dir.file("task.prt") + "\n" + dir.file("run.vtc") + "\n" +
                                  dir.file("run_3DMC.sdm") + "\n");
    folwyn_tools::StudyReport study;
    std::string error;
    EXPECT_TRUE(folwyn_tools::readStudy(list, 0.5, study, error)) << error;
    EXPECT_EQ(study.groups.size(), 1u);
    return study;
  }
};

// The TSV's value of column in its only row.
std::string tsvField(const std::string& tsv, const std::string& column) {
  const std::size_t headerEnd = tsv.find('\n');
  std::vector<std::string> names, values;
  std::string field;
  for (char c : tsv.substr(0, headerEnd) + "\t") {
    if (c == '\t') {
      names.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  for (char c : tsv.substr(headerEnd + 1)) {
    if (c == '\t' || c == '\n') {
      values.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] == column) return values[i];
  }
  return "<no " + column + ">";
}

TEST(GroupReport, ALongerMotionFileIsTakenOverTheRunsVolumesAndAStrongNegativeRIsMarked) {
  // Over the run's 6 volumes the translation falls as the task rises (r = -1); its two rows more
  // would give another r and 8 FD values.
  const Group group(6, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0, 100, -100});
  const folwyn_tools::StudyReport study = group.study();
  const GroupReport& report = study.groups.front();
  // The group says that its motion file is longer than its run.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0],
            "motion file " + group.dir.file("run_3DMC.sdm") +
                " holds 8 data points for a run of 6 volumes: FD and r are taken over the first 6 "
                "only, as the merge takes them; the file most likely belongs to another run");
  EXPECT_EQ(report.volumes(), 6);
  ASSERT_TRUE(report.motion && report.motion->read);
  EXPECT_EQ(report.motion->fd.size(), 6u);
  EXPECT_EQ(report.motion->figures.max, 1.0);
  ASSERT_EQ(report.correlations.size(), 1u);
  ASSERT_TRUE(report.correlations[0].r.has_value());
  EXPECT_NEAR(*report.correlations[0].r, -1.0, 1e-12);

  const std::string tsv = folwyn_tools::reportTsv(study);
  EXPECT_EQ(tsvField(tsv, "volumes"), "6");
  EXPECT_EQ(tsvField(tsv, "tr_ms"), "1500");
  EXPECT_EQ(tsvField(tsv, "max_abs_r"), "1");
  EXPECT_EQ(tsvField(tsv, "max_r_pair"), "Task ~ motion: translation X [mm]");
  EXPECT_EQ(tsvField(tsv, "problems"), report.problems[0]);
  const std::string page = folwyn_tools::reportHtml(study);
  EXPECT_NE(page.find("<td class=\"n marked\">-1 &#9888;</td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"n marked\">1 &#9888;</td>"), std::string::npos);
  EXPECT_NE(page.find("(6 volumes, TR 1500 ms)"), std::string::npos);
}

TEST(GroupReport, AWeakNegativeRIsNotMarked) {
  // Centred task (-1.5, -0.5, 0.5, 1.5), motion (0.625, -0.375, -0.375, 0.125): r = -0.40.
  const Group group(4, {0, 1, 2, 3}, {1, 0, 0, 0.5});
  const folwyn_tools::StudyReport study = group.study();
  const GroupReport& report = study.groups.front();
  ASSERT_TRUE(report.correlations.at(0).r.has_value());
  EXPECT_LT(*report.correlations[0].r, 0.0);
  EXPECT_GT(*report.correlations[0].r, -0.5);
  EXPECT_EQ(folwyn_tools::reportHtml(study).find("n marked"), std::string::npos);
}

TEST(GroupReport, ADesignMatrixOfAnotherLengthOrAVtcThatCannotBeReadIsAProblem) {
  {
    const Group group(6, {0, 1, 2, 3, 4}, {5, 4, 3, 2, 1, 0});
    const GroupReport report = group.study().groups.front();
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("holds 5 rows for a run of 6 volumes"), std::string::npos)
        << report.problems[0];
  }
  {
    Group group(6, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0, 7});
    group.dir.write("run.vtc", "no VTC");
    const folwyn_tools::StudyReport study = group.study();
    const GroupReport& report = study.groups.front();
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[1].find("holds 7 data points for a design matrix of 6 rows"),
              std::string::npos)
        << report.problems[1];
    EXPECT_NE(report.problems[0].find("run.vtc cannot be read as a VTC: file version"),
              std::string::npos)
        << report.problems[0];
    // The row stays, without the run's figures; r over the design matrix's rows.
    const std::string tsv = folwyn_tools::reportTsv(study);
    EXPECT_EQ(tsvField(tsv, "volumes"), "");
    EXPECT_EQ(tsvField(tsv, "tr_ms"), "");
    EXPECT_EQ(tsvField(tsv, "max_abs_r"), "1");
  }
}

}  // namespace

namespace {

// A study laid out after the BIDS convention: the report's rows say whose run each group is, and
// every row carries the tools' version and the day.
TEST(GroupReport, SubjectSessionAndRunComeFromTheProtocolsOrTheVtcsPath) {
  using folwyn_tools::bidsEntitiesOf;
  const struct {
    std::string protocol, vtc, subject, session, run;
  } cases[] = {
      {"/d/sub-01/ses-pre/func/sub-01_ses-pre_task-faces_run-2_events.prt", "/d/x.vtc", "01",
       "pre", "2"},
      {"/d/study/run1/task.prt", "/d/sub-07/func/sub-07_task-a_run-03_bold.vtc", "07", "", "03"},
      {"C:\\data\\sub-A1\\task.prt", "C:\\data\\sub-A1\\run-4\\x.vtc", "A1", "", "4"},
      {"/d/subject-1/run1/task.prt", "/d/run1/run1.vtc", "", "", ""},
      {"/d/sub-/ses-_/run-.prt", "/d/sub-2.vtc", "2", "", ""},
  };
  for (const auto& c : cases) {
    const folwyn_tools::BidsEntities entities = bidsEntitiesOf(c.protocol, c.vtc);
    EXPECT_EQ(entities.subject, c.subject) << c.protocol;
    EXPECT_EQ(entities.session, c.session) << c.protocol;
    EXPECT_EQ(entities.run, c.run) << c.protocol;
  }
  const Group group(6, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0});
  const folwyn_tools::StudyReport study = group.study();
  const std::string tsv = folwyn_tools::reportTsv(study);
  EXPECT_EQ(tsvField(tsv, "folwyn_version"), FOLWYN_PROJECT_VERSION);
  const std::string date = tsvField(tsv, "date");
  ASSERT_EQ(date.size(), 10u) << date;
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
  EXPECT_NE(folwyn_tools::reportHtml(study).find("Made by folwyn-report " +
                                                 std::string(FOLWYN_PROJECT_VERSION) + " on " + date),
            std::string::npos);
}

}  // namespace
