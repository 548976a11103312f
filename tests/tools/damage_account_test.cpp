// What the tools say of a confound file that the plug-in's readers refuse: the line and the item
// where each reader stopped, and files of other programs named as what they are.
#include <gtest/gtest.h>

#include <string>

#include "confounds/confound_readers.h"
#include "tests/support/confound_reader_choice.h"
#include "tests/support/temp_dir.h"
#include "tools/common/damage_account.h"
#include "tools/common/reader_log.h"

namespace {

using folwyn_tools::damageAccount;

using Reader = ConfoundReaderChoice;

// A motion file of rows rows in the SDM form, value (row, column) as row.column.
std::string motionSdm(int rows, int declared) {
  std::string text = "FileVersion:             1\n\nNrOfPredictors:          6\n"
                     "NrOfDataPoints:          " +
                     std::to_string(declared) +
                     "\nIncludesConstant:        0\nFirstConfoundPredictor:  1\n\n"
                     "255 0 0   0 255 0   0 0 255   255 255 0   255 0 255   0 255 255\n"
                     "\"Translation X [mm]\" \"Translation Y [mm]\" \"Translation Z [mm]\" "
                     "\"Rotation X [deg]\" \"Rotation Y [deg]\" \"Rotation Z [deg]\"\n";
  // Each value is written as a space and then row.column, so a text bounded by spaces, such as "
  // 40.3 ", matches exactly one value for replaced to change.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 6; ++c) text += " " + std::to_string(r) + "." + std::to_string(c);
    text += "\n";
  }
  return text;
}

// Changes only the first occurrence. The text from must occur, because a position of npos makes
// std::string::replace throw std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// One refused file. Its name is the file's name in the temporary folder, and the name together
// with the reader decides what the account suggests for a file of another program: the same six
// bare columns lead to fsl, spm or a choice of three.
struct Case {
  const char* name;
  Reader reader;
  std::string text;
  std::string account;  // exactly; "PATH" stands for the file's path
};

// Two rows of six numbers with no header, the form that the bare-column accounts describe.
const std::string kSixRows = "0 0 0 0 0 0\n0.01 -0.02 0.003 0.0001 0 -0.0002\n";

const Case kCases[] = {
    {"nan_3DMC.sdm", Reader::MotionSdm, replaced(motionSdm(180, 180), " 40.3 ", " nan "),
     "line 49: \"nan\" where a number is expected (data point 40, predictor 3)"},
    {"half_3DMC.sdm", Reader::MotionSdm, motionSdm(90, 180), "ends after 90 of 180 data points"},
    {"mid_3DMC.sdm", Reader::MotionSdm, motionSdm(90, 180) + " 91.1 91.2\n",
     "ends after 90 of 180 data points, in the middle of data point 91"},
    {"colours_3DMC.sdm", Reader::MotionSdm, replaced(motionSdm(3, 3), "   0 255 255", ""),
     "line 9: 5 colour triples for 6 predictors"},
    {"touching_3DMC.sdm", Reader::MotionSdm, replaced(motionSdm(3, 3), " 2.4 ", " 2.4x "),
     "line 11: \"2.4x\" where a number is expected (data point 2, predictor 5)"},
    {"header_HR.sdm", Reader::PredictorsSdm, "FileVersion: 1\nNrOfPredictors: two\n",
     "line 2: \"two\" where the number of predictors is expected"},
    {"runs_HR.rtc", Reader::PredictorsRtc,
     "FileVersion: 1\nType: x\nNrOfPredictors: 1x\nNrOfDataPoints: 1\n\"a\"\n1\n",
     "line 3: \"1x\": the number of predictors runs into other text"},
    {"cut_RVT.rtc", Reader::PredictorsRtc, "FileVersion: 1\nType: x\nNrOfPredictors: 2\n",
     "ends in its header, before the number of data points"},
    {"empty_RVT.sdm", Reader::PredictorsSdm, "\n \n", "it is empty"},
    {"names_RVT.sdm", Reader::PredictorsSdm,
     "FileVersion: 1\nNrOfPredictors: 2\nNrOfDataPoints: 1\nIncludesConstant: 0\n"
     "FirstConfoundPredictor: 1\n1 2 3 4 5 6\n\"RVT\" \"RVT lag\n1 2\n",
     "line 7: \"\"RVT\" where the name of predictor 2 is expected"},
    {"colour_RVT.sdm", Reader::PredictorsSdm,
     "FileVersion: 1\nNrOfPredictors: 2\nNrOfDataPoints: 1\nIncludesConstant: 0\n"
     "FirstConfoundPredictor: 1\n1 2 3 4 x 6\n\"a\" \"b\"\n1 2\n",
     "line 6: \"x\" where the green value of colour 2 is expected"},
    {"seven_3DMC.rtc", Reader::MotionRtc, "FileVersion: 1\nType: x\nNrOfPredictors: 7\n"
                                          "NrOfDataPoints: 1\n",
     "its header gives 7 predictors, where a motion file holds 6"},
    {"size_HR.sdm", Reader::PredictorsSdm,
     "FileVersion: 1\nNrOfPredictors: 2\nNrOfDataPoints: 900\nIncludesConstant: 0\n"
     "FirstConfoundPredictor: 1\n",
     "its header promises 900 data points of 2 predictors, more values than its 99 bytes can "
     "hold: the file is cut short or its header is wrong"},
    {"after_HR.rtc", Reader::PredictorsRtc,
     "FileVersion: 1\nType: x\nNrOfPredictors: 1\nNrOfDataPoints: 2\n\"a\"\n1\n2;\n",
     "line 7: \"2;\": the last value runs into other text"},
    // Files of other programs, named as what they are.
    {"sub-01_desc-confounds_timeseries_3DMC.tsv", Reader::MotionSdm,
     "global_signal\tcsf\ttrans_x\ttrans_y\ttrans_z\trot_x\trot_y\trot_z\n"
     "1\t2\t0\t0\t0\t0\t0\t0\n",
     "a table with a header line of tab-separated names (a preprocessing package's confounds "
     "table), not the SDM or RTC form the plug-in reads: convert it with `folwyn-import motion "
     "PATH PATH_STEM.sdm --from fmriprep`"},
    {"prefiltered_func_data_mcf_3DMC.par", Reader::MotionSdm, kSixRows,
     "six bare columns of numbers without a header (motion estimates as a preprocessing package "
     "writes them), not the SDM or RTC form the plug-in reads: convert it with `folwyn-import "
     "motion PATH PATH_STEM.sdm --from fsl`"},
    {"rp_run1.txt", Reader::MotionRtc, kSixRows,
     "six bare columns of numbers without a header (motion estimates as a preprocessing package "
     "writes them), not the SDM or RTC form the plug-in reads: convert it with `folwyn-import "
     "motion PATH PATH_STEM_3DMC.sdm --from spm`"},
    {"run1_3DMC.txt", Reader::MotionSdm, kSixRows,
     "six bare columns of numbers without a header (motion estimates as a preprocessing package "
     "writes them), not the SDM or RTC form the plug-in reads: convert it with `folwyn-import "
     "motion PATH PATH_STEM.sdm --from spm|fsl|afni` (the package that wrote it: their columns "
     "differ in order and units)"},
    {"Movement_Regressors_3DMC.sdm", Reader::MotionSdm,
     "0 0 0 0 0 0 0 0 0 0 0 0\n0.1 0 0 0 0 0 0.1 0 0 0 0 0\n",
     "twelve bare columns of numbers without a header (motion estimates and their derivatives "
     "as a preprocessing package writes them), not the SDM or RTC form the plug-in reads: "
     "convert it with `folwyn-import motion PATH PATH_STEM_converted.sdm --from hcp`"},
    {"physio_HR.tsv", Reader::PredictorsSdm, "cardiac\trespiratory\n72\t0.4\n",
     "a table with a header line of tab-separated names (a preprocessing package's confounds "
     "table), not the SDM or RTC form the plug-in reads: the plug-in reads heart-rate and "
     "respiration files only in that form (a header of counts, then names and values)"},
};

// PATH_STEM is replaced first because PATH is its prefix: replacing PATH first would leave _STEM
// behind. The stem is the path up to its last dot, so /t/rp_run1.txt turns PATH_STEM_3DMC.sdm into
// /t/rp_run1_3DMC.sdm.
std::string withPath(std::string text, const std::string& path) {
  const std::string stem = path.substr(0, path.find_last_of('.'));
  for (std::size_t at; (at = text.find("PATH_STEM")) != std::string::npos;) {
    text.replace(at, 9, stem);
  }
  for (std::size_t at; (at = text.find("PATH")) != std::string::npos;) text.replace(at, 4, path);
  return text;
}

TEST(DamageAccount, EachRefusalIsToldByItsLineAndItem) {
  TempDir dir;
  for (const Case& c : kCases) {
    const std::string path = dir.write(c.name, c.text);
    folwyn_tools::ReaderLog log;
    const ConfoundSet set = readWithChoice(c.reader, path);
    // Every case is a file that the reader must refuse; an accepted file would leave no account to
    // compare.
    ASSERT_FALSE(set.readOk) << c.name;
    // The account is told the file's form and kind from the choice: PredictorsRtc gives rtc true
    // and motion false.
    const bool rtc = c.reader == Reader::MotionRtc || c.reader == Reader::PredictorsRtc;
    const bool motion = c.reader == Reader::MotionSdm || c.reader == Reader::MotionRtc;
    EXPECT_EQ(damageAccount(path, set, rtc, motion), withPath(c.account, path)) << c.name;
  }
}

// The place of an item deep in a file that spans many blocks of the reader, and the item quoted
// printable and cut.
TEST(DamageAccount, APlaceFarIntoALargeFileAndAnUnprintableItem) {
  TempDir dir;
  std::string text = motionSdm(20000, 20000);
  // The sixth value of data point 19999 becomes two control bytes and 80 letters. The newline
  // stays, so the line numbers after it do not move.
  text = replaced(text, " 19999.6\n", std::string(" \x01\x02") + std::string(80, 'z') + "\n");
  const std::string path = dir.write("far_3DMC.sdm", text);
  folwyn_tools::ReaderLog log;
  const ConfoundSet set = readMotionSdm(path.c_str());
  // The account quotes the first 40 bytes of the item, which are the two control bytes as \x
  // escapes and 38 z, followed by three dots.
  EXPECT_EQ(damageAccount(path, set, false, true),
            "line 20008: \"\\x01\\x02" + std::string(38, 'z') + "...\" "
            "where a number is expected (data point 19999, predictor 6)");
}

}  // namespace
