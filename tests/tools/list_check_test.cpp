// The list check on copies of the example study, each with one planted problem, and on the
// study as bundled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/check/check_command.h"
#include "tools/check/list_check.h"

namespace {

namespace fs = std::filesystem;
using folwyn_tools::Finding;
using folwyn_tools::ListCheck;
using folwyn_tools::Severity;

const char kStudyList[] =
    "3\n"
    "run1/faces_houses.prt\nrun1/run1.vtc\nrun1/run1_3DMC.sdm\nrun1/run1_HR.rtc\n"
    "run1/run1_RVT.sdm\n"
    "run2/faces_houses_msec.prt\nrun2/run2.vtc\nrun2/run2_3DMC.rtc\n"
    "run3/face_trials.prt\nrun3/run3.vtc\n";

// A design matrix of rows data points, as an earlier run leaves one beside its VTC.
std::string designMatrix(int rows) {
  std::string text =
      "FileVersion: 1\n\nNrOfPredictors: 2\nNrOfDataPoints: " + std::to_string(rows) +
      "\nIncludesConstant: 1\nFirstConfoundPredictor: 2\n\n255 0 0   255 255 255\n"
      "\"Faces\" \"Constant\"\n";
  for (int r = 0; r < rows; ++r) text += "0.5 1\n";
  return text;
}

// A copy of the example study with its own list, in a folder of its own.
struct Study {
  TempDir dir;
  fs::path root = dir.path() / "study";

  Study() {
    fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", root, fs::copy_options::recursive);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
  }
  std::string list() const { return (root / "filelist.txt").string(); }
};

// The one finding expected of a planted problem.
struct Case {
  const char* what;
  std::function<void(const Study&)> plant;
  Severity severity;
  const char* entry;  // the finding's entry ends with this text
  const char* text;   // the finding's text holds this text
  int status;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

void withList(const Study& study, const std::string& list) {
  study.write("filelist.txt", list);
}

const Case kCases[] = {
    {"a listed file that does not exist",
     [](const Study& s) { withList(s, replaced(kStudyList, "run1_HR.rtc", "run9_HR.rtc")); },
     Severity::Problem, "run1/run9_HR.rtc", "does not exist", 1},
    {"a protocol not directly followed by its VTC",
     [](const Study& s) {
       withList(s, replaced(kStudyList, "run3/face_trials.prt\nrun3/run3.vtc",
                            "run3/run3.vtc\nrun3/face_trials.prt"));
     },
     Severity::Problem, "run3/face_trials.prt", "not directly followed by its VTC", 1},
    {"an entry before the first protocol",
     [](const Study& s) { withList(s, replaced(kStudyList, "3\n", "3\nrun1/run1.vtc\n")); },
     Severity::Note, "run1/run1.vtc", "before the first protocol", 0},
    {"an entry of no known kind",
     [](const Study& s) { withList(s, replaced(kStudyList, "run1/run1_RVT.sdm", "run1/RVT.sdm")); },
     Severity::Note, "run1/RVT.sdm", "no known kind", 0},
    {"two files of one kind",
     [](const Study& s) {
       withList(
           s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run2/run2_3DMC.rtc\nrun2/run2_3DMC.rtc"));
     },
     Severity::Note, "run2/run2_3DMC.rtc", "only the last", 0},
    {"a declared count that differs",
     [](const Study& s) { withList(s, replaced(kStudyList, "3\n", "2\n")); }, Severity::Note,
     "(declared count)", "declares 2 protocol(s) but holds 3", 0},
    {"a word the list reader skips",
     [](const Study& s) {
       withList(s, replaced(kStudyList, "run1/run1_HR.rtc", std::string("run1/run1\0_HR.rtc", 17)));
     },
     Severity::Problem, "(the word after run1/run1_3DMC.sdm)", "is skipped by the list reader", 1},
    {"a list without a protocol", [](const Study& s) { withList(s, "3\nrun1/run1.vtc\n"); },
     Severity::Problem, "(the list)", "holds no protocol", 1},
    {"a damaged confound file",
     [](const Study& s) { s.write("run1/run1_HR.rtc", "FileVersion: 1\nNrOfPredictors: x\n"); },
     Severity::Problem, "run1/run1_HR.rtc", "Problem with reading *.rtc file", 1},
    {"confound files of one group of differing lengths",
     [](const Study& s) {
       withList(s, replaced(kStudyList, "run1/run1_3DMC.sdm", "run2/run2_3DMC.rtc"));
     },
     Severity::Problem, "run1/faces_houses.prt", "motion 150, heart-rate 180, respiration 180", 1},
    {"a confound file shorter than the design matrix of an earlier run",
     [](const Study& s) { s.write("run2/run2_faces_houses_msec.sdm", designMatrix(151)); },
     Severity::Problem, "run2/run2_3DMC.rtc",
     "150 data points for a design matrix of 151 rows: the merge would stop", 1},
    {"a confound file longer than the design matrix of an earlier run",
     [](const Study& s) { s.write("run2/run2_faces_houses_msec.sdm", designMatrix(149)); },
     Severity::Note, "run2/run2_3DMC.rtc", "most likely belongs to another run", 0},
    {"all three kinds of another length than the design matrix of an earlier run",
     [](const Study& s) { s.write("run1/run1_faces_houses.sdm", designMatrix(181)); },
     Severity::Problem, "run1/run1_RVT.sdm", "takes only files of exactly its rows", 1},
    {"a protocol outside its VTC's folder",
     [](const Study& s) {
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "run3/../face_trials.prt"));
       fs::copy_file(s.root / "run3" / "face_trials.prt", s.root / "face_trials.prt");
     },
     Severity::Note, "run3/../face_trials.prt", "not in the folder of its VTC", 0},
    {"a merged design matrix that would be replaced",
     [](const Study& s) { s.write("run2/run2_faces_houses_msec_3DMC.sdm", "older"); },
     Severity::Note, "run2_faces_houses_msec_3DMC.sdm",
     "replaced when the confounds are not z-transformed", 0},
};

std::vector<Finding> allFindings(const ListCheck& check) {
  std::vector<Finding> all = check.listFindings;
  for (const auto& group : check.groups) {
    all.insert(all.end(), group.findings.begin(), group.findings.end());
  }
  return all;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int runCheck(const std::string& list, std::string& output) {
  std::string argument = list;
  char* argv[] = {argument.data()};
  std::ostringstream out;
  std::ostringstream err;
  const int status = folwyn_tools::checkCommand(1, argv, out, err);
  output = out.str() + err.str();
  return status;
}

TEST(ListCheck, FindsEachPlantedProblem) {
  for (const Case& c : kCases) {
    Study study;
    c.plant(study);
    const ListCheck check = folwyn_tools::checkFileList(study.list());
    ASSERT_TRUE(check.read) << c.what;
    bool found = false;
    for (const Finding& f : allFindings(check)) {
      found = found || (f.severity == c.severity && endsWith(f.entry, c.entry) &&
                        f.text.find(c.text) != std::string::npos);
    }
    std::string output;
    EXPECT_EQ(runCheck(study.list(), output), c.status) << c.what << "\n" << output;
    EXPECT_TRUE(found) << c.what << "\n" << output;
    // The line printed for the finding names the entry.
    EXPECT_NE(output.find(c.entry), std::string::npos) << c.what;
  }
}

TEST(ListCheck, TheExampleStudyPasses) {
  Study study;
  std::string output;
  EXPECT_EQ(runCheck(study.list(), output), 0) << output;
  EXPECT_EQ(folwyn_tools::checkFileList(study.list()).count(Severity::Note), 0) << output;
  EXPECT_NE(output.find("Summary: 3 group(s), 0 problem(s), 0 note(s)"), std::string::npos)
      << output;
}

TEST(ListCheck, AListThatCannotBeReadIsStatusTwo) {
  TempDir dir;
  std::string output;
  EXPECT_EQ(runCheck(dir.file("missing.txt"), output), 2);
  EXPECT_NE(output.find("the file list cannot be read: " + dir.file("missing.txt")),
            std::string::npos)
      << output;
  EXPECT_EQ(runCheck(dir.path().string(), output), 2);
}

}  // namespace
