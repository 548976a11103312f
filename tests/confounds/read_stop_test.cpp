// The place each reader reports when it finds its file damaged: the part it was reading, the item
// within that part and the byte offset of the item at fault.
#include <gtest/gtest.h>

#include <string>

#include "confounds/confound_readers.h"
#include "tests/support/confound_reader_choice.h"
#include "tests/confounds/temp_folder.h"
#include "tests/support/fake_host.h"

namespace {

using Reader = ConfoundReaderChoice;

// Two predictors of three data points: every case built on it gives two colour triples (six
// integers), two names and three rows of two values.
const std::string kSdmHeader = "FileVersion: 1\nNrOfPredictors: 2\nNrOfDataPoints: 3\n"
                               "IncludesConstant: 0\nFirstConfoundPredictor: 1\n";
// Six predictors of two data points, so each data row holds six values.
const std::string kMotionHeader = "FileVersion: 1\nNrOfPredictors: 6\nNrOfDataPoints: 2\n"
                                  "IncludesConstant: 0\nFirstConfoundPredictor: 1\n";
// Six colour triples, one per motion predictor: eighteen integers.
const std::string kMotionColours = "255 0 0 0 255 0 0 0 255 1 2 3 4 5 6 7 8 9\n";
// The first name holds a space, so a quoted name must be read whole rather than split at blanks.
const std::string kMotionNames = "\"a b\" \"c\" \"d\" \"e\" \"f\" \"g\"\n";

struct Case {
  const char* what;
  Reader reader;
  std::string text;
  ReadPart part;
  std::int64_t item;
  // The item index counts the tokens read within the part, from 0. For example, in the header
  // "FileVersion: 1 Type: x NrOfPredictors: 1x", item 5 reads as the number 1, and the rest "x" is
  // item 6.
  const char* at;  // the item at fault starts at the first occurrence of this text; "" the end
};

// In the data cases, items count across rows. "1 2\n3 nan" stops at item 3, and the motion row "1
// 2 3.5x" after six values stops at item 9, the x left by 3.5.
const Case kCases[] = {
    {"an empty file", Reader::PredictorsSdm, "", ReadPart::Header, 0, ""},
    {"a count that is not an integer", Reader::PredictorsSdm,
     "FileVersion: 1\nNrOfPredictors: two\n", ReadPart::Header, 3, "two"},
    {"an integer running into text", Reader::PredictorsRtc,
     "FileVersion: 1\nType: x\nNrOfPredictors: 1x NrOfDataPoints: 1\n", ReadPart::Header, 6,
     "x NrOfDataPoints"},
    {"a header cut short", Reader::PredictorsRtc, "FileVersion: 1\nType: x\nNrOfPredictors: ",
     ReadPart::Header, 5, ""},
    {"a negative number of predictors", Reader::PredictorsSdm,
     "V 1 P -2 D 3 C 0 F 1\n", ReadPart::Predictors, 0, ""},
    {"a motion file of five predictors", Reader::MotionRtc, "V 1 T x P 5 D 3\n",
     ReadPart::Predictors, 0, ""},
    {"a negative number of data points", Reader::MotionSdm, "V 1 P 6 D -1 C 0 F 1\n",
     ReadPart::DataPoints, 0, ""},
    {"a constant without predictors", Reader::PredictorsSdm, "V 1 P 0 D 3 C 1 F 1\n",
     ReadPart::Constant, 0, ""},
    {"more values than the file can hold", Reader::PredictorsSdm, "V 1 P 2 D 100 C 0 F 1\n",
     ReadPart::Size, 0, ""},
    {"five colour triples for six predictors", Reader::MotionSdm,
     kMotionHeader + "255 0 0 0 255 0 0 0 255 1 2 3 4 5 6\n" + kMotionNames + "1 2 3 4 5 6\n" +
         "1 2 3 4 5 6\n",
     ReadPart::Colours, 15, "\"a b\""},
    {"a colour that is not an integer", Reader::PredictorsSdm,
     kSdmHeader + "1 2 3 4 five 6\n\"a\" \"b\"\n1 2\n3 4\n5 6\n", ReadPart::Colours, 4, "five"},
    {"a colour running into the names", Reader::MotionSdm,
     kMotionHeader + "255 0 0 0 255 0 0 0 255 1 2 3 4 5 6 7 8 9\"a b\" \"c\" \"d\" \"e\" \"f\" "
                     "\"g\"\n1 2 3 4 5 6\n1 2 3 4 5 6\n",
     ReadPart::Names, 0, "\"a b\""},
    {"motion names cut short", Reader::MotionRtc, "V 1 T x P 6 D 1 \"a\" \"b\" \"c",
     ReadPart::Names, 5, ""},
    {"a name with an open quote", Reader::PredictorsSdm,
     kSdmHeader + "1 2 3 4 5 6\n\"a\" \"b\n1 2\n3 4\n5 6\n", ReadPart::Names, 1, "\"b"},
    {"nan where a number is expected", Reader::PredictorsSdm,
     kSdmHeader + "1 2 3 4 5 6\n\"a\" \"b\"\n1 2\n3 nan\n5 6\n", ReadPart::Data, 3, "nan"},
    {"a value running into text", Reader::MotionRtc,
     "V 1 T x P 6 D 2 " + kMotionNames + "1 2 3 4 5 6\n1 2 3.5x 4 5 6\n", ReadPart::Data, 9,
     "x 4 5 6"},
    {"a file cut after one of three data points", Reader::PredictorsRtc,
     "V 1 T x P 2 D 3 \"a\" \"b\"\n1 2\n3", ReadPart::Data, 3, ""},
    {"a motion file cut after its first row", Reader::MotionSdm,
     kMotionHeader + kMotionColours + kMotionNames + "1 2 3 4 5 6\n", ReadPart::Data, 6, ""},
    {"text touching the last value", Reader::PredictorsSdm,
     kSdmHeader + "1 2 3 4 5 6\n\"a\" \"b\"\n1 2\n3 4\n5 6x\n", ReadPart::AfterData, 0, "x\n"},
};

TEST(ReadStop, EachReaderReportsWhereItFoundTheDamage) {
  FakeHost host;
  TempFolder folder;
  for (const Case& c : kCases) {
    const std::string path = folder.write("case.txt", c.text);
    const ConfoundSet set = readWithChoice(c.reader, path);
    ASSERT_TRUE(set.fileOpened) << c.what;
    EXPECT_FALSE(set.readOk) << c.what;
    EXPECT_EQ(set.stop.part, c.part) << c.what;
    EXPECT_EQ(set.stop.item, c.item) << c.what;
    const std::string at = c.at;
    // An empty at means the reader stopped at the end of the text, so the expected offset is the
    // text's size.
    const std::size_t expected = at.empty() ? c.text.size() : c.text.find(at);
    // A case whose at text never occurs in its file would give npos, so it fails here instead of
    // comparing against it.
    ASSERT_NE(expected, std::string::npos) << c.what;
    // Only parts other than these four have their offset compared; the cases for these four give
    // "" for at.
    if (c.part != ReadPart::Predictors && c.part != ReadPart::DataPoints &&
        c.part != ReadPart::Constant && c.part != ReadPart::Size) {
      EXPECT_EQ(set.stop.offset, expected) << c.what;
    }
  }
}

// A file read whole reports no place, and the place leaves the run's log as it was: the one
// problem line of the form.
TEST(ReadStop, ASoundFileHasNoPlaceAndTheLogKeepsItsOneProblemLine) {
  FakeHost host;
  TempFolder folder;
  const std::string sound = folder.write(
      "sound.sdm", kSdmHeader + "1 2 3 4 5 6\n\"a\" \"b\"\n1 2\n3 4\n5 6\n");
  EXPECT_EQ(readWithChoice(Reader::PredictorsSdm, sound).stop.part, ReadPart::None);
  const std::string damaged = folder.write(
      "damaged.sdm", kSdmHeader + "1 2 3 4 5 6\n\"a\" \"b\"\n1 2\n3 nan\n5 6\n");
  // The log is emptied after the sound read, so the checks below see only what the damaged read
  // wrote.
  FakeHost::clear();
  readWithChoice(Reader::PredictorsSdm, damaged);
  ASSERT_FALSE(FakeHost::log().empty());
  EXPECT_EQ(FakeHost::log().back(), "Problem with reading *.sdm file. Please check results.");
  // A stop place that logged lines of its own would raise this count above five.
  EXPECT_EQ(FakeHost::log().size(), 5u);
}

}  // namespace
