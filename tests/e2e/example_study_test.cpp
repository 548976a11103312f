// The bundled example study, converted end to end by the real library in the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hostfiles/vtc_file.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A copy of the example study in a folder of its own (whose name holds "%" and a blank, which
// must reach the host unchanged), run with the study's answers.
struct StudyRun {
  // The temporary folder that holds the copy; the study path is made inside it.
  TempDir dir;
  fs::path study;
  // Exit status and combined output of the host run, filled by the constructor.
  ProcessResult result;
  // Entries of the study's log.txt, read back after the host has ended.
  Strings log;

  // environment goes before the host command as shell assignments, and answers is appended after
  // answers.txt, so its answers come after the study's. change runs on the fresh copy before the
  // host starts, so a test can rewrite input files.
  explicit StudyRun(const std::string& environment = "", const std::string& answers = "",
                    const std::function<void(const fs::path&)>& change = {}) {
    // The folder name holds a "%", a "%s" and blanks, so the shell quoting and every path the host
    // or plug-in builds from it are exercised.
    study = dir.path() / "100% sure %s";
    fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", study,
             fs::copy_options::recursive);
    // Applied after the copy and before the run, so the host only ever sees the changed files.
    if (change) change(study);
    // The VMR and answers paths are relative and resolve inside the copy, because the command
    // first changes into the study folder.
    std::string options = "--vmr anat/subject01.vmr --answers answers.txt " + answers;
    // An empty environment adds nothing; otherwise a trailing blank separates the assignments from
    // the quoted host path.
    std::string command = environment.empty() ? "" : environment + " ";
    // --log log.txt is relative too, so the log lands in the study folder, where the constructor
    // reads it back below.
    result = runCommand("cd " + shellQuote(study.string()) + " && " + command +
                        shellQuote(FOLWYN_HOST_PATH) + " --quiet --log log.txt " + options + " " +
                        shellQuote(FOLWYN_PLUGIN_PATH));
    // Read whether or not the host succeeded; each test checks result.status itself.
    log = readLogEntries((study / "log.txt").string());
  }

  // Reads from the converted copy, never from the bundled example.
  std::string file(const std::string& name) const { return readFile((study / name).string()); }
  bool exists(const std::string& name) const { return fs::exists(study / name); }
  // Matches a whole log entry exactly, not a substring of one.
  bool logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

// The five design matrices the conversion must write. The order matters, because the first test
// compares whole vectors.
const Strings kWritten = {"run1/run1_faces_houses.sdm",
                          "run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm",
                          "run2/run2_faces_houses_msec.sdm",
                          "run2/run2_faces_houses_msec_3DMC_z.sdm", "run3/run3_face_trials.sdm"};

TEST(ExampleStudy, ConvertsEveryRunAndMergesItsConfounds) {
  StudyRun run;
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  Strings written;
  // Keeps kWritten's order, so a failure shows exactly which of the expected files exist.
  for (const std::string& name : kWritten) {
    if (run.exists(name)) written.push_back(name);
  }
  EXPECT_EQ(written, kWritten);

  // The first entry starts with a newline and the last one checked below ends with one:
  // readLogEntries keeps those newlines as part of the entries.
  const Strings opening = {"\nfolwyn (v0.8.4)> Started...",
                           "HRF function: 2-gamma",
                           "Predictor value: 1.000000",
                           "Set to skip first condition: yes",
                           "z-transform the confound(s): yes",
                           "Number of PRT-VTC pairs: 3",
                           "Reading filenames..."};
  // Guards the iterator arithmetic on the next line against a log shorter than seven entries.
  ASSERT_GE(run.log.size(), opening.size());
  EXPECT_EQ(Strings(run.log.begin(), run.log.begin() + static_cast<long>(opening.size())), opening);
  EXPECT_TRUE(run.logged("New SDM name: run1/run1_faces_houses.sdm"));
  EXPECT_TRUE(run.logged("New filename: run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm"));
  EXPECT_TRUE(run.logged("New filename: run2/run2_faces_houses_msec_3DMC_z.sdm"));
  EXPECT_TRUE(run.logged("z-transform predictor..."));
  EXPECT_FALSE(run.logged("Problem with reading *.sdm file. Please check results."));
  EXPECT_FALSE(run.logged("Problem with reading *.rtc file. Please check results."));
  // The second-to-last entry; at least seven entries exist, as asserted above.
  EXPECT_EQ(run.log[run.log.size() - 2], "*.sdm file(s) available in the *.vtc file directory.");
  EXPECT_EQ(run.log.back(), "Finished.\n");

  // Each VTC was saved in the host's layout with its protocol linked and its data unchanged.
  for (const auto& [vtcName, protocol] : {std::pair{"run1/run1.vtc", "faces_houses.prt"},
                                          std::pair{"run2/run2.vtc", "faces_houses_msec.prt"},
                                          std::pair{"run3/run3.vtc", "face_trials.prt"}}) {
    const std::string saved = run.file(vtcName);
    const std::string bundled =
        readFile((fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study" / vtcName).string());
    // parseVtcHeader fills the header and sets size to the byte length of the header. That length
    // splits each file into header and data.
    hostfiles::VtcHeader header, bundledHeader;
    std::size_t size = 0, bundledSize = 0;
    std::string error;
    ASSERT_EQ(hostfiles::parseVtcHeader(saved, header, size, error), hostfiles::VtcParse::Read)
        << vtcName << ": " << error;
    ASSERT_EQ(hostfiles::parseVtcHeader(bundled, bundledHeader, bundledSize, error),
              hostfiles::VtcParse::Read);
    EXPECT_EQ(header.linkedProtocols, 1) << vtcName;
    EXPECT_EQ(header.protocolName, protocol) << vtcName;
    EXPECT_EQ(header.volumes, bundledHeader.volumes) << vtcName;
    // The host rewrites the header to link the protocol, but the bytes after the header must be
    // identical to the bundled file's.
    EXPECT_EQ(saved.substr(size), bundled.substr(bundledSize)) << vtcName;
  }
}

TEST(ExampleStudy, MergedDesignMatrixKeepsTheConstantLast) {
  StudyRun run;
  const std::string merged = run.file("run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm");
  ASSERT_FALSE(merged.empty());
  // Faces and Houses, six motion, one heart-rate and two respiration predictors, the constant.
  EXPECT_NE(merged.find("NrOfPredictors: 12\n"), std::string::npos);
  EXPECT_NE(merged.find("IncludesConstant: 1\n"), std::string::npos);
  // Locates the names line by its first three names: Faces, Houses and the first motion estimate.
  const std::size_t names = merged.find("\"Faces\"\t\"Houses\"\t\"Translation TW-X [mm]\"");
  ASSERT_NE(names, std::string::npos);
  const std::string namesLine = merged.substr(names, merged.find('\n', names) - names);
  // The last 12 characters are two tabs and the 10-character quoted name, so "Constant" is the
  // last column.
  EXPECT_EQ(namesLine.substr(namesLine.size() - 12), "\t\t\"Constant\"");
  // Every data row ends with the constant in the fixed form.
  std::size_t rows = 0;
  // Starts at the first line after the names line. Each pass moves end to the next newline until
  // none is left.
  for (std::size_t end = merged.find('\n', merged.find('\n', names) + 1); end != std::string::npos;
       end = merged.find('\n', end + 1)) {
    // The start of the line that ends at end, found by searching backwards from the character
    // before it.
    const std::size_t start = merged.rfind('\n', end - 1) + 1;
    // Blank lines, i.e. two newlines in a row, are neither checked nor counted.
    if (end == start) continue;
    // Nine characters: a tab followed by the 8-character "1.000000".
    EXPECT_EQ(merged.substr(end - 9, 9), "\t1.000000") << merged.substr(start, end - start);
    ++rows;
  }
  // One data row for each of run1's 180 volumes.
  EXPECT_EQ(rows, 180u);
}

// The study's respiration file, in a free layout with tabs, rewritten as the host writes SDM
// files: header values in the 26th column, values in 12-character fields with no separator. Its
// values have six significant digits, so the merge must come out byte for byte the same.
void writeRespirationInTheHostsLayout(const fs::path& study) {
  const fs::path path = study / "run1" / "run1_RVT.sdm";
  // The whole file is read and then split on whitespace, so tabs and blanks in the original layout
  // count alike.
  std::istringstream in(readFile(path.string()));
  std::string text;
  std::string key;
  // The five header key and value pairs. Only the first is followed by a blank line, as in the
  // check of the first 27 bytes below.
  for (int entry = 0; entry < 5; ++entry) {
    std::string value;
    in >> key >> value;
    // Pads each key to 25 characters. For example, "FileVersion:" (12) gets 13 blanks, so "1" sits
    // in column 26.
    text += key + std::string(25 - key.size(), ' ') + value + (entry == 0 ? "\n\n" : "\n");
  }
  text += "\n0 200 200   0 140 140   255 255 255\n\"RVT\" \"RVT_lag6s\" \"Constant\"\n";
  // Nine colour numbers and three names, each name one token because none holds a blank.
  for (int skip = 0; skip < 12; ++skip) in >> key;  // the colours and the names
  // Reads numbers until extraction fails at the end of the text.
  for (double value = 0; in >> value;) {
    char field[32];
    // "%12g" right-aligns six significant digits in 12 characters: 0.464834 becomes "    0.464834"
    // and 1 becomes "           1".
    std::snprintf(field, sizeof field, "%12g", value);
    text += field;
    // The count since the last newline includes that newline. One field gives 13 and two give 25;
    // three give 37, which is over 36, so each line holds one row of the three predictors.
    if (text.size() - text.rfind('\n') > 36) text += '\n';
  }
  // Binary mode so the newlines are written unchanged.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ExampleStudy, EverySdmFileInTheHostsLayoutMergesTheSame) {
  // The unchanged study, converted separately as the reference for byte-for-byte comparison.
  StudyRun bundled;
  StudyRun hostLayout("", "", writeRespirationInTheHostsLayout);
  ASSERT_EQ(hostLayout.result.status, 0) << hostLayout.result.output;
  const std::string respiration = hostLayout.file("run1/run1_RVT.sdm");
  ASSERT_EQ(respiration.substr(0, 27), "FileVersion:             1\n");
  ASSERT_NE(respiration.find("\n    0.464834    0.464834           1\n"), std::string::npos);
  for (const std::string& name : kWritten) {
    EXPECT_EQ(hostLayout.file(name), bundled.file(name)) << name;
  }
  EXPECT_EQ(hostLayout.log[hostLayout.log.size() - 2],
            "*.sdm file(s) available in the *.vtc file directory.");
}

TEST(ExampleStudy, OutputIsTheSameUnderADecimalCommaLocaleAndOnASecondRun) {
  // Case-insensitive, with an optional hyphen, so both "de_DE.utf8" and "de_DE.UTF-8" count as
  // present.
  if (runCommand("locale -a | grep -qi '^de_DE.utf-\\?8$'").status != 0) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  StudyRun classic;
  // The same conversion with a decimal-comma locale in force. Its files and log must equal those
  // of the run without it.
  StudyRun comma("LC_ALL=de_DE.UTF-8");
  ASSERT_EQ(comma.result.status, 0) << comma.result.output;
  for (const std::string& name : kWritten) {
    EXPECT_EQ(classic.file(name), comma.file(name)) << name;
    // Guards against both sides being empty and so matching trivially.
    EXPECT_FALSE(classic.file(name).empty()) << name;
  }
  EXPECT_EQ(classic.log, comma.log);
}

TEST(ExampleStudy, BoyntonWithoutSkipOrZTransform) {
  // Answers given on the command line come after the study's: a script with other answers.
  TempDir dir;
  // A folder name without special characters, as this test only concerns the answers.
  fs::path study = dir.path() / "study";
  fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", study, fs::copy_options::recursive);
  // The float answer 2 shows up in the log as the Boynton predictor value 2.000000. The last
  // answer names the study's file list.
  const std::string command =
      "cd " + shellQuote(study.string()) + " && " + shellQuote(FOLWYN_HOST_PATH) +
      " --quiet --log log.txt --vmr anat/subject01.vmr --answer 'yesno no' --answer 'float 2'"
      " --answer 'yesno no' --answer 'yesno no' --answer 'file filelist.txt' " +
      shellQuote(FOLWYN_PLUGIN_PATH);
  ProcessResult result = runCommand(command);
  ASSERT_EQ(result.status, 0) << result.output;
  Strings log = readLogEntries((study / "log.txt").string());
  auto has = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("Applying Boynton HRF with predictor value: 2.000000..."));
  EXPECT_TRUE(has("Try to fill predictor number 4 (constant)."));
  // The new name carries none of the "_z" parts that the z-transformed run adds.
  EXPECT_TRUE(has("New filename: run1/run1_faces_houses_3DMC_HR_RVT.sdm"));
  EXPECT_TRUE(fs::exists(study / "run2" / "run2_faces_houses_msec_3DMC.sdm"));
  EXPECT_FALSE(has("z-transform predictor..."));
}

}  // namespace
