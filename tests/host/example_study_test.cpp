// The bundled example study must stay consistent: every protocol reads and fits its run, every
// VTC is one of the stand-in's, and every confound file has one row per volume of its run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostfiles/protocol_file.h"
#include "hostfiles/vtc_file.h"

namespace {

// The study is read relative to FOLWYN_SOURCE_DIR, so the working directory does not matter.
const std::filesystem::path kStudy = std::filesystem::path(FOLWYN_SOURCE_DIR) / "examples/study";

struct StudyRun {
  std::string protocol;
  std::string vtc;
  std::vector<std::string> confounds;
};

// Reads the declared run count, then whitespace-separated entries. Each .prt entry starts a run,
// the next entry is its VTC, and further entries up to the next .prt are its confounds. Entries
// before the first .prt are dropped.
std::vector<StudyRun> runsOfFileList(int& declared) {
  std::ifstream in(kStudy / "filelist.txt");
  in >> declared;
  std::vector<StudyRun> runs;
  std::string entry;
  while (in >> entry) {
    if (entry.find(".prt") != std::string::npos) {
      runs.push_back({entry, "", {}});
    } else if (!runs.empty() && runs.back().vtc.empty()) {
      runs.back().vtc = entry;
    } else if (!runs.empty()) {
      runs.back().confounds.push_back(entry);
    }
  }
  return runs;
}

// NrOfDataPoints of an SDM or RTC file, and the number of data rows after the names line.
void countRows(const std::filesystem::path& path, int& declared, int& rows) {
  std::ifstream in(path);
  std::string line;
  // Stays -1 when the file has no NrOfDataPoints line.
  declared = -1;
  rows = 0;
  bool afterNames = false;
  while (std::getline(in, line)) {
    if (line.rfind("NrOfDataPoints:", 0) == 0) declared = std::stoi(line.substr(15));
    // Rows are counted only after the first line holding a quote, which is the names line; that
    // line itself and blank lines are not counted.
    if (afterNames && !line.empty()) ++rows;
    if (line.find('"') != std::string::npos) afterNames = true;
  }
}

TEST(ExampleStudy, FileListNamesThreeRunsWithTheirVtcs) {
  int declared = 0;
  std::vector<StudyRun> runs = runsOfFileList(declared);
  EXPECT_EQ(declared, 3);
  ASSERT_EQ(runs.size(), 3u);
  for (const StudyRun& run : runs) {
    EXPECT_NE(run.vtc.find(".vtc"), std::string::npos) << run.protocol;
    EXPECT_TRUE(std::filesystem::exists(kStudy / run.protocol)) << run.protocol;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(kStudy / "anat/subject01.vmr"));
}

TEST(ExampleStudy, ProtocolsFitTheirRunsAndConfoundsHaveOneRowPerVolume) {
  int declared = 0;
  for (const StudyRun& run : runsOfFileList(declared)) {
    hostfiles::VtcHeaderRead vtc;
    std::string error;
    ASSERT_TRUE(hostfiles::readVtcHeader((kStudy / run.vtc).string(), vtc, error)) << error;
    EXPECT_EQ(vtc.sizeClause(), "") << run.vtc;  // header and data, nothing more
    EXPECT_LT(vtc.fileSize, 16u * 1024u) << run.vtc;
    const int volumes = vtc.header.volumes;
    // The run length is in ms: for example, 40 volumes at 2000 ms give 80000. A msec end must fall
    // below it, while a volume end, being one-based and inclusive, may equal the volume count.
    const double runLength = volumes * vtc.header.repetitionTimeMs;

    hostfiles::Protocol protocol;
    ASSERT_TRUE(hostfiles::readProtocolFile((kStudy / run.protocol).string(), protocol, error))
        << error;
    ASSERT_FALSE(protocol.conditions.empty());
    EXPECT_EQ(protocol.conditions.front().name, "Fixation") << run.protocol;
    for (const hostfiles::Condition& condition : protocol.conditions) {
      for (std::int32_t end : condition.ends) {
        if (protocol.timeUnit == hostfiles::TimeUnit::Volumes) {
          EXPECT_LE(end, volumes) << run.protocol << " " << condition.name;
        } else {
          EXPECT_LT(end, runLength) << run.protocol << " " << condition.name;
        }
      }
    }

    for (const std::string& confound : run.confounds) {
      int declaredRows = 0;
      int rows = 0;
      countRows(kStudy / confound, declaredRows, rows);
      EXPECT_EQ(declaredRows, volumes) << confound;
      EXPECT_EQ(rows, volumes) << confound;
    }
  }
}

}  // namespace
