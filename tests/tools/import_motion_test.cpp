// Motion estimates of each source against rows converted by hand (radians to degrees, the
// rotations-first order of one source, the axes of another), the damaged rows each source
// refuses, and the motion file written in the host's layout as the plug-in's motion reader reads
// it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "confounds/confound_readers.h"
#include "hostfiles/motion_file.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/import_invocation.h"
#include "tools/common/reader_log.h"
#include "tools/import/import_command.h"
#include "tools/import/motion_sources.h"

namespace {

using folwyn_tools::MotionSource;
using Row = std::array<float, 6>;

// Translations x, y, z of 0.1, -0.2, 0.3 mm and rotations of 0.01, -0.02, 0.0005 rad, which
// are, by hand (x 180 / pi), 0.5729578, -1.1459156 and 0.02864789 degrees.
const Row kConverted = {0.1f, -0.2f, 0.3f, 0.5729578f, -1.1459156f, 0.02864789f};
// A second row, in degrees from the start.
const Row kSecond = {-0.05f, 0.0f, 1e-6f, 0.25f, -0.5f, 2.0f};

// Turns the six columns into rows, taking the row count from column 0. The inner bound also checks
// each column's own size, so a shorter column fails the size check without being read past its
// end.
std::vector<Row> rowsOf(const hostfiles::MotionColumns& columns) {
  std::vector<Row> rows(columns[0].size());
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_EQ(columns[c].size(), rows.size());
    for (std::size_t r = 0; r < rows.size() && r < columns[c].size(); ++r) {
      rows[r][c] = columns[c][r];
    }
  }
  return rows;
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so the hand-converted values above must
// agree with the reader's conversion almost exactly. The ASSERT on the sizes stops only this
// helper.
void expectRows(const std::vector<Row>& actual, const std::vector<Row>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t r = 0; r < actual.size(); ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_FLOAT_EQ(actual[r][c], expected[r][c]) << "row " << r << ", column " << c;
    }
  }
}

// Each source gives the same two rows once its order, units and axes are converted. Second row
// traced: 0.004363323, -0.008726646 and 0.034906585 rad are 0.25, -0.5 and 2 degrees. For the AFNI
// layout, roll 0.0286 goes to rotation Z, pitch to X and yaw to Y. The translations dL, dP and dS
// go to X, Y and Z.
TEST(ImportMotion, EverySourceGivesTheHostsAxesAndUnits) {
  struct Case {
    MotionSource source;
    const char* text;
  };
  // The Fmriprep cases show that columns are found by name, that columns other than the six are
  // not read, and that n/a is accepted in a derivative column. The HCP case reads only the first
  // six of its twelve numbers.
  const Case cases[] = {
      {MotionSource::Spm,  // translations, then rotations in radians
       "  1.0000000e-01 -2.0000000e-01  3.0000000e-01  1.0000000e-02 -2.0000000e-02  "
       "5.0000000e-04\n"
       " -5e-2 0 1e-6 0.004363323 -0.008726646 0.034906585\n"},
      {MotionSource::Fsl,  // rotations in radians first, then translations
       "0.01 -0.02 0.0005  0.1 -0.2 0.3  \n"
       "0.004363323 -0.008726646 0.034906585 -0.05 0 0.000001\r\n"},
      {MotionSource::Afni,  // roll pitch yaw (deg) dS dL dP: X is dL, Y dP, Z dS
       "# 3dvolreg estimates\n"
       "# roll pitch yaw dS dL dP\n"
       "0.02864789 0.5729578 -1.1459156 0.3 0.1 -0.2\n"
       "   2 0.25 -0.5 1e-6 -0.05 0\n"},
      {MotionSource::Hcp,  // 12 numbers: translations, rotations in degrees, derivatives
       "0.1 -0.2 0.3 0.5729578 -1.1459156 0.02864789 0 0 0 0 0 0\n"
       "-0.05 0 1e-6 0.25 -0.5 2 1 1 1 1 1 1\n"},
      {MotionSource::Fmriprep,  // by name among other columns; derivatives n/a in the first row
       "csf\trot_z\ttrans_x\trot_x_derivative1\ttrans_y\ttrans_z\trot_x\trot_y\n"
       "812.5\t0.0005\t0.1\tn/a\t-0.2\t0.3\t0.01\t-0.02\n"
       "811\t0.034906585\t-0.05\t-0.0056\t0\t1e-6\t0.004363323\t-0.008726646\n"},
      {MotionSource::Fmriprep,  // the older names
       "X\tY\tZ\tRotX\tRotY\tRotZ\n"
       "0.1\t-0.2\t0.3\t0.01\t-0.02\t0.0005\n"
       "-0.05\t0\t1e-6\t0.004363323\t-0.008726646\t0.034906585\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hostfiles::MotionColumns columns;
    std::string error;
    ASSERT_TRUE(folwyn_tools::readMotion(c.text, c.source, columns, error)) << error;
    expectRows(rowsOf(columns), {kConverted, kSecond});
  }
}

// Worked case: 1e37 rad is within float range, but in degrees it is about 5.7e38, beyond the
// largest float, so it is refused once converted. For SPM a "#" line is not skipped: it counts as
// 3 fields.
TEST(ImportMotion, RowsWithoutTheExpectedNumbersAreRefusedNamingTheLine) {
  struct Case {
    MotionSource source;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {MotionSource::Spm, "0 0 0 0 0 0\n0 0 0 0 0\n",
       "line 2: expected 6 numbers, found 5 field(s)"},
      {MotionSource::Spm, "0 0 0 0 0 0 0\n", "line 1: expected 6 numbers, found 7"},
      {MotionSource::Fsl, "0 0 0 0 0 0\n\n0 0 0,5 0 0 0\n", "line 3: \"0,5\" is no number"},
      {MotionSource::Spm, "# a comment\n", "line 1: expected 6 numbers, found 3"},
      {MotionSource::Afni, "0 0 0 0 0 nan\n", "line 1: \"nan\" is no number"},
      {MotionSource::Hcp, "0 0 0 0 0 0\n", "line 1: expected 12 numbers, found 6"},
      {MotionSource::Hcp, "0 0 0 0 0 0 0 0 0 0 0 x\n", "line 1: \"x\" is no number"},
      {MotionSource::Spm, "0 0 0 1e39 0 0\n", "line 1: a value beyond what a motion file holds"},
      {MotionSource::Fsl, "1e37 0 0 0 0 0\n", "line 1: a value beyond"},  // in degrees
      {MotionSource::Fmriprep, "trans_x\ttrans_y\ttrans_z\trot_x\trot_y\n0\t0\t0\t0\t0\n",
       "line 1: no motion columns trans_x"},
      {MotionSource::Fmriprep,
       "trans_x\ttrans_y\ttrans_z\trot_x\trot_y\trot_z\n0\t0\t0\t0\t0\t0\n0\tn/a\t0\t0\t0\t0\n",
       "line 3: \"n/a\" in the column trans_y is no number"},
      {MotionSource::Fmriprep, "trans_x\ttrans_y\ttrans_z\trot_x\trot_y\trot_z\n0\t0\t0\n",
       "line 2: no value in the column rot_x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hostfiles::MotionColumns columns;
    // A marker value: a refused input must leave the columns it was given as they were.
    columns[0] = {42.0f};
    std::string error;
    EXPECT_FALSE(folwyn_tools::readMotion(c.text, c.source, columns, error));
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    EXPECT_EQ(columns[0], std::vector<float>{42.0f});  // unchanged
  }
}

// The first two of the five rows are dropped, leaving three. In the last row -0.174532925 rad
// becomes -10 degrees and -3.14159265 rad becomes -180 degrees. These give the summary's largest
// values, 12.5 mm and 180 degrees, taken by absolute value.
TEST(ImportMotion, TheMotionFileIsInTheHostsLayoutAndReadsBackByThePluginsReader) {
  TempDir dir;
  const std::string input = dir.write(
      "rp_run1.txt",
      "0 0 0 0 0 0\n0 0 0 0 0 0\n"  // two volumes to drop
      "0.1 -0.2 0.3 0.01 -0.02 0.0005\n-0.05 0 1e-6 0.004363323 -0.008726646 0.034906585\n"
      "-12.5 0.0265511 -0.000412771 -0.174532925 0 -3.14159265\n");
  const std::string output = dir.file("run1_3DMC.sdm");
  const ImportRun run = runImport({"motion", input, output, "--from", "spm", "--drop-first", "2"});
  ASSERT_EQ(run.status, folwyn_tools::kImportWritten) << run.err;
  EXPECT_EQ(run.out,
            output +
                ": 3 rows; largest translation 12.5 mm, largest rotation 180 deg (the first "
                "2 dropped)\n");

  // Each value has six significant digits in a 12-character field. "-0.000412771" fills all 12
  // characters, so it runs into the value before it with no space between them.
  EXPECT_EQ(readFile(output),
            "FileVersion:             1\n"
            "\n"
            "NrOfPredictors:          6\n"
            "NrOfDataPoints:          3\n"
            "IncludesConstant:        0\n"
            "FirstConfoundPredictor:  1\n"
            "\n"
            "255 50 50   50 255 50   50 50 255   255 255 0   255 0 255   0 255 255\n"
            "\"Translation TW-X [mm]\" \"Translation TW-Y [mm]\" \"Translation TW-Z [mm]\" "
            "\"Rotation TW-X [deg]\" \"Rotation TW-Y [deg]\" \"Rotation TW-Z [deg]\"\n"
            "         0.1        -0.2         0.3    0.572958    -1.14592   0.0286479\n"
            "       -0.05           0       1e-06        0.25        -0.5           2\n"
            "       -12.5   0.0265511-0.000412771         -10           0        -180\n");

  folwyn_tools::ReaderLog log;
  // The output is read back with the plug-in's motion reader, so the written layout is checked
  // against the reader that consumes it.
  ConfoundSet set = readMotionSdm(output.c_str());
  ASSERT_TRUE(set.readOk && set.fileOpened);
  EXPECT_FALSE(set.moreAfterData);
  ASSERT_EQ(set.nrOfDataPoints, 3);
  const std::vector<Row> expected = {kConverted, kSecond,
                                     Row{-12.5f, 0.0265511f, -0.000412771f, -10.0f, 0.0f, -180.0f}};
  for (std::size_t r = 0; r < expected.size(); ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      // Six significant digits of the value written.
      EXPECT_NEAR(set.motionColumns[c][r], expected[r][c], 5e-6 * std::abs(expected[r][c]))
          << "row " << r << ", column " << c;
    }
  }
  const std::array<std::array<std::int32_t, 3>, 6> colors = {
      {{255, 50, 50}, {50, 255, 50}, {50, 50, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}}};
  EXPECT_EQ(set.motionColors, colors);
}

// Status 1 for the command line: --from missing or naming an unknown program, an output name
// without _3DMC or not ending in .sdm, a negative --drop-first. Status 2 for an input refused or
// left with no rows after dropping, and 3 when the output's directory does not exist. In every
// case nothing is printed to standard output and no motion file exists afterwards.
TEST(ImportMotion, TheCommandRefusesWithItsStatusAndWritesNothing) {
  TempDir dir;
  const std::string spm = dir.write("rp_run1.txt", "0 0 0 0 0 0\n0 0 0 0 0 0\n");
  const std::string damaged = dir.write("rp_run2.txt", "0 0 0 0 0 0\n0 0 0 0 0\n");
  const std::string output = dir.file("run1_3DMC.sdm");
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"motion", spm, output}, 1, "--from needs the program"},
      {{"motion", spm, output, "--from", "spm8"}, 1, "--from needs the program"},
      {{"motion", spm, dir.file("run1_motion.sdm"), "--from", "spm"}, 1, "must hold _3DMC"},
      {{"motion", spm, dir.file("run1_3DMC.rtc"), "--from", "spm"}, 1, "must hold _3DMC"},
      {{"motion", spm, output, "--from", "spm", "--drop-first", "-1"}, 1, "--drop-first needs"},
      {{"motion", damaged, output, "--from", "spm"}, 2, "rp_run2.txt: line 2: expected 6"},
      {{"motion", spm, output, "--from", "spm", "--drop-first", "2"},
       2,
       "rp_run1.txt: 2 row(s), none left after dropping the first 2"},
      {{"motion", dir.write("empty.txt", "\n"), output, "--from", "fsl"}, 2, "no rows"},
      {{"motion", spm, dir.file("no/run1_3DMC.sdm"), "--from", "spm"}, 3, "run1_3DMC.sdm"},
  };
  for (const Case& c : cases) {
    // The expected message tells the cases apart in gtest's output.
    SCOPED_TRACE(c.message);
    const ImportRun run = runImport(c.words);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
