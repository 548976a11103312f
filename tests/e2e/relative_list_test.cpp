// The example study's list, whose entries are relative, run by a host whose current folder is
// another one: every file is found in the list's folder and every design matrix lands beside its
// VTC. The list's folder is named with ".prt" and "_HR", which must change no entry's class, and
// the list starts with a byte order mark, which must not cost its declared count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(RelativeList, TheStudyConvertsFromTheListsFolderWhereverTheHostRuns) {
  TempDir dir;
  const fs::path study = dir.path() / "lists.prt_HR" / "study";
  fs::create_directories(study.parent_path());
  fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", study, fs::copy_options::recursive);
  const std::string list = (study / "filelist.txt").string();
  const std::string entries = readFile(list);
  std::ofstream(list, std::ios::binary) << "\xEF\xBB\xBF" << entries;
  // The study's answers with the dialog's answer as the real host gives it: the whole path.
  std::ifstream studyAnswers(study / "answers.txt");
  std::ofstream answers(dir.path() / "answers.txt");
  for (std::string line; std::getline(studyAnswers, line);) {
    if (line.rfind("file ", 0) != 0) answers << line << '\n';
  }
  answers << "file " << list << '\n';
  answers.close();
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);

  const std::string log = (dir.path() / "log.txt").string();
  const ProcessResult result =
      runHost("--quiet --vmr " + shellQuote((study / "anat" / "subject01.vmr").string()) +
                  " --answers " + shellQuote((dir.path() / "answers.txt").string()),
              log, elsewhere.string());
  ASSERT_EQ(result.status, 0) << result.output;
  const Strings lines = readLogEntries(log);
  const auto logged = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };

  EXPECT_TRUE(logged("Number of PRT-VTC pairs: 3"));
  EXPECT_FALSE(logged("Warning: not all files have been properly read or classified."));
  EXPECT_TRUE(logged("run1/run1.vtc"));  // every word logged as written
  EXPECT_TRUE(logged("\nLoad " + (study / "run1" / "run1.vtc").string() + " to VMR..."));
  EXPECT_TRUE(logged("Adding " + (study / "run2" / "run2_3DMC.rtc").string() + " for SDM..."));
  EXPECT_TRUE(logged("*.sdm file(s) available in the *.vtc file directory."));
  for (const char* name :
       {"run1/run1_faces_houses.sdm", "run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm",
        "run2/run2_faces_houses_msec.sdm", "run2/run2_faces_houses_msec_3DMC_z.sdm",
        "run3/run3_face_trials.sdm"}) {
    EXPECT_TRUE(fs::exists(study / name)) << name;
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
