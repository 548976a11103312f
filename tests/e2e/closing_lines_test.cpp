// The closing lines of a run tell every group that saved no design matrix, every group whose
// confounds were not merged, and every group that merged a confound file longer than its design
// matrix: end to end, on copies of the example study with planted faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

void writeText(const fs::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// Replaces the first occurrence of from in the file at path by to.
void replaceInFile(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = readFile(path.string());
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  writeText(path, text.replace(at, from.size(), to));
}

// The example study (run1: motion, heart rate, respiration, 180 volumes; run2: motion in the RTC
// form, 150 volumes; run3: no confounds) with one change, run through the stand-in host.
Strings runStudy(const std::function<void(const fs::path&)>& change) {
  TempDir dir;
  const fs::path study = dir.path() / "study";
  fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", study, fs::copy_options::recursive);
  change(study);
  ProcessResult result =
      runCommand("cd " + shellQuote(study.string()) + " && " + shellQuote(FOLWYN_HOST_PATH) +
                 " --quiet --log log.txt --vmr anat/subject01.vmr --answers answers.txt " +
                 shellQuote(FOLWYN_PLUGIN_PATH));
  EXPECT_EQ(result.status, 0) << result.output;
  return readLogEntries((study / "log.txt").string());
}

// A motion file of run2 with one row more than its 150 volumes.
void lengthenRun2Motion(const fs::path& study) {
  const fs::path motion = study / "run2" / "run2_3DMC.rtc";
  replaceInFile(motion, "NrOfDataPoints: 150", "NrOfDataPoints: 151");
  writeText(motion, readFile(motion.string()) + "  0.1 0.2 0.3 0.4 0.5 0.6\n");
}

void damageRun1HeartRate(const fs::path& study) {
  replaceInFile(study / "run1" / "run1_HR.rtc", " 67.253480", " 67.25x");
}

void removeRun3Vtc(const fs::path& study) {
  fs::remove(study / "run3" / "run3.vtc");
}

const char* const kSuccess = "*.sdm file(s) available in the *.vtc file directory.";
const char* const kLongerRun2 =
    "Warning: run2/run2_3DMC.rtc holds 151 data points for a design matrix of 150: only the "
    "first 150 were merged.";

TEST(ClosingLines, CountUnconvertedUnmergedAndLongerGroups) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    Strings closing;  // the lines before "Finished.\n"
    bool run2Longer;  // the warning about run2's motion file is logged
  };
  const Case cases[] = {
      {"as bundled", [](const fs::path&) {}, {kSuccess}, false},
      {"damaged heart-rate file",
       damageRun1HeartRate,
       {"Warning: confounds of 1 of 3 protocol(s) could not be merged."},
       false},
      {"missing motion file",
       [](const fs::path& study) { fs::remove(study / "run2" / "run2_3DMC.rtc"); },
       {"Warning: confounds of 1 of 3 protocol(s) could not be merged."},
       false},
      {"motion file shorter than the run",
       [](const fs::path& study) {
         replaceInFile(study / "run2" / "run2_3DMC.rtc", "NrOfDataPoints: 150",
                       "NrOfDataPoints: 149");
       },
       {"Warning: confounds of 1 of 3 protocol(s) could not be merged."},
       false},
      {"one kind of three longer than the run (all three must match)",
       [](const fs::path& study) {
         replaceInFile(study / "run1" / "run1_HR.rtc", "NrOfDataPoints: 180",
                       "NrOfDataPoints: 179");
       },
       {"Warning: confounds of 1 of 3 protocol(s) could not be merged."},
       false},
      {"unconverted group",
       removeRun3Vtc,
       {"Warning: 1 of 3 protocol(s) could not be converted."},
       false},
      {"VTC copied short (the host cannot link it)",
       [](const fs::path& study) {
         const fs::path vtc = study / "run2" / "run2.vtc";
         fs::resize_file(vtc, fs::file_size(vtc) - 100);
       },
       {"Warning: 1 of 3 protocol(s) could not be converted."},
       false},
      {"motion file longer than the run",
       lengthenRun2Motion,
       {"Warning: confounds of 1 of 3 protocol(s) were longer than their design matrix."},
       true},
      {"all three at once",
       [](const fs::path& study) {
         damageRun1HeartRate(study);
         lengthenRun2Motion(study);
         removeRun3Vtc(study);
       },
       {"Warning: 1 of 3 protocol(s) could not be converted.",
        "Warning: confounds of 1 of 3 protocol(s) could not be merged.",
        "Warning: confounds of 1 of 3 protocol(s) were longer than their design matrix."},
       true},
  };
  for (const Case& c : cases) {
    const Strings log = runStudy(c.change);
    ASSERT_GT(log.size(), c.closing.size()) << c.what;
    EXPECT_EQ(log.back(), "Finished.\n") << c.what;
    const Strings closing(log.end() - 1 - static_cast<long>(c.closing.size()), log.end() - 1);
    EXPECT_EQ(closing, c.closing) << c.what;
    // No other closing line stands before them.
    const std::string before = *(log.end() - 2 - static_cast<long>(c.closing.size()));
    EXPECT_FALSE(before.rfind("Warning: ", 0) == 0 &&
                 before.find("protocol(s)") != std::string::npos)
        << c.what << ": " << before;
    const bool warned = std::find(log.begin(), log.end(), kLongerRun2) != log.end();
    EXPECT_EQ(warned, c.run2Longer) << c.what;
  }
}

// The warning about a long file follows the merge it concerns.
TEST(ClosingLines, TheWarningOfALongerFileFollowsItsMerge) {
  const Strings log = runStudy(lengthenRun2Motion);
  const auto merged =
      std::find(log.begin(), log.end(), "New filename: run2/run2_faces_houses_msec_3DMC_z.sdm");
  const auto warning = std::find(log.begin(), log.end(), kLongerRun2);
  ASSERT_NE(merged, log.end());
  ASSERT_NE(warning, log.end());
  EXPECT_LT(merged, warning);
}

}  // namespace
