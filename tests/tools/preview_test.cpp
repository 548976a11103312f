// The preview: reading through the plug-in's readers, thinning, drawing and the command.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/temp_dir.h"
#include "tools/preview/preview_command.h"
#include "tools/preview/preview_matrix.h"
#include "tools/preview/preview_svg.h"
#include "tools/preview/preview_thinning.h"
#include "tools/preview/preview_xml.h"

namespace {

using folwyn_tools::PreviewForm;
using folwyn_tools::PreviewMatrix;
using folwyn_tools::PreviewPredictor;
using folwyn_tools::PreviewReader;
using Color = std::array<std::int32_t, 3>;

// A design matrix as the host saves it: two conditions and the constant.
const char kDesignMatrix[] =
    "FileVersion: 1\n\nNrOfPredictors: 3\nNrOfDataPoints: 4\nIncludesConstant: 1\n"
    "FirstConfoundPredictor: 3\n\n"
    "255 0 0   0 120 255   255 255 255\n"
    "\"Face trials\" \"Houses\" \"Constant\"\n"
    "0 0.5 1\n1 0 1\n0.25 -0.5 1\n0 0 1\n";

// An RTC-form file with a Type key, no colour line and no constant flag, holding two predictors
// over three data points.
const char kRespirationRtc[] =
    "FileVersion: 2\nType: DesignMatrix\nNrOfPredictors: 2\nNrOfDataPoints: 3\n"
    "\"RVT\" \"RVT_lag\"\n0.1 0.2\n0.3 0.4\n0.5 0.6\n";

// A motion file in RTC form: six predictors named for translations and rotations, over two data
// points.
const char kMotionRtc[] =
    "FileVersion: 1\nType: DesignMatrix\nNrOfPredictors: 6\nNrOfDataPoints: 2\n"
    "\"Translation X\" \"Translation Y\" \"Translation Z\" \"Rotation X\" \"Rotation Y\" "
    "\"Rotation Z\"\n"
    "1 2 3 4 5 6\n7 8 9 10 11 12\n";

// A motion file in SDM form: its colour line has 18 numbers, three for each of the six predictors,
// and its first name "a x" holds a blank inside its quotes.
const char kMotionSdm[] =
    "FileVersion: 1\nNrOfPredictors: 6\nNrOfDataPoints: 2\nIncludesConstant: 0\n"
    "FirstConfoundPredictor: 1\n"
    "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n"
    "\"a x\" \"b\" \"c\" \"d\" \"e\" \"f\"\n"
    "1 2 3 4 5 6\n7 8 9 10 11 12\n";

// The outcome of one read: whether readPreviewMatrix succeeded, the matrix it filled and its error
// text.
struct Read {
  bool ok = false;
  PreviewMatrix matrix;
  std::string error;
};

// Writes the text into the folder under the given name and reads it back; the form comes from the
// name's extension through previewFormOfPath, so the name chosen in each test decides between SDM
// and RTC reading.
Read readText(const TempDir& folder, const std::string& name, const std::string& text,
              PreviewReader reader = PreviewReader::Predictors) {
  const std::string path = folder.write(name, text);
  Read read;
  read.ok = folwyn_tools::readPreviewMatrix(path, folwyn_tools::previewFormOfPath(path), reader,
                                            read.matrix, read.error);
  return read;
}

// This and the two helpers below take one field from each predictor in file order, so a whole
// matrix can be compared in a single expectation.
std::vector<std::string> namesOf(const PreviewMatrix& matrix) {
  std::vector<std::string> names;
  for (const PreviewPredictor& predictor : matrix.predictors) names.push_back(predictor.name);
  return names;
}

std::vector<Color> colorsOf(const PreviewMatrix& matrix) {
  std::vector<Color> colors;
  for (const PreviewPredictor& predictor : matrix.predictors) colors.push_back(predictor.color);
  return colors;
}

std::vector<bool> constantsOf(const PreviewMatrix& matrix) {
  std::vector<bool> marks;
  for (const PreviewPredictor& predictor : matrix.predictors) marks.push_back(predictor.constant);
  return marks;
}

TEST(PreviewReading, ADesignMatrixKeepsItsConstantLastAndMarked) {
  TempDir folder;
  Read read = readText(folder, "run1_task.sdm", kDesignMatrix);
  ASSERT_TRUE(read.ok) << read.error;
  const PreviewMatrix& m = read.matrix;
  EXPECT_EQ(m.header.nrOfPredictors, 3);  // the header's count, constant included
  EXPECT_EQ(m.header.nrOfDataPoints, 4);
  EXPECT_EQ(m.header.includesConstant, 1);
  EXPECT_EQ(m.header.firstConfound, 3);
  // Names keep their quotation marks as the file holds them.
  EXPECT_EQ(namesOf(m),
            (std::vector<std::string>{"\"Face trials\"", "\"Houses\"", "\"Constant\""}));
  EXPECT_EQ(colorsOf(m), (std::vector<Color>{{255, 0, 0}, {0, 120, 255}, {255, 255, 255}}));
  EXPECT_EQ(constantsOf(m), (std::vector<bool>{false, false, true}));
  // The data lines are rows of data points, so each predictor's values are a column: the first
  // predictor takes the first number of each of the four rows, 0, 1, 0.25 and 0.
  EXPECT_EQ(m.predictors[0].values, (std::vector<double>{0, 1, 0.25, 0}));
  EXPECT_EQ(m.predictors[1].values, (std::vector<double>{0.5, 0, -0.5, 0}));
  EXPECT_EQ(m.predictors[2].values, (std::vector<double>{1, 1, 1, 1}));
}

TEST(PreviewReading, TheConstantIsShownAsItStandsWhateverTheHeaderLooksLike) {
  // Keys of any words, the header over odd line breaks and tabs, includes constant 7: the
  // constant's values are taken as the file holds them, even when they are not constant.
  const std::string text =
      "Version\t1 Predictors 2\r\n\r\nPoints 3\n\n\nHasConstant \t +7 First 2\n"
      "10 20 30 40 50 60\n\"Drift\" Const\n0.5 2\n1.5 3\n2.5 2\n";
  TempDir folder;
  Read read = readText(folder, "odd.sdm", text);
  // The header values are taken by position whatever their keys: 1 the version, 2 the predictors,
  // 3 the data points, +7 the constant flag and 2 the first confound; the six colour numbers go
  // three to each predictor, and the unquoted name Const is kept as it stands.
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.matrix.header.includesConstant, 7);
  EXPECT_EQ(namesOf(read.matrix), (std::vector<std::string>{"\"Drift\"", "Const"}));
  EXPECT_EQ(colorsOf(read.matrix), (std::vector<Color>{{10, 20, 30}, {40, 50, 60}}));
  EXPECT_EQ(constantsOf(read.matrix), (std::vector<bool>{false, true}));
  EXPECT_EQ(read.matrix.predictors[0].values, (std::vector<double>{0.5, 1.5, 2.5}));
  EXPECT_EQ(read.matrix.predictors[1].values, (std::vector<double>{2, 3, 2}));
}

TEST(PreviewReading, WithoutAConstantEveryPredictorIsAnOrdinaryOne) {
  std::string text = kDesignMatrix;
  // 19 is the length of "IncludesConstant: 1", so only the flag's digit changes.
  text.replace(text.find("IncludesConstant: 1"), 19, "IncludesConstant: 0");
  TempDir folder;
  Read read = readText(folder, "plain.sdm", text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(constantsOf(read.matrix), (std::vector<bool>{false, false, false}));
  // The third predictor's values are still read; only its constant mark is gone.
  EXPECT_EQ(read.matrix.predictors[2].values, (std::vector<double>{1, 1, 1, 1}));
}

TEST(PreviewReading, OnlyAConstant) {
  TempDir folder;
  // A header of single-letter keys: version 1, one predictor, two data points, constant included,
  // first confound 1, so the one predictor is the constant itself.
  Read read = readText(folder, "c.sdm", "V 1 N 1 D 2 C 1 F 1\n255 255 255\n\"Constant\"\n1\n1\n");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(constantsOf(read.matrix), (std::vector<bool>{true}));
  EXPECT_EQ(read.matrix.predictors[0].values, (std::vector<double>{1, 1}));
}

TEST(PreviewReading, TheRtcFormGetsTheReadersColoursAndNoConstant) {
  TempDir folder;
  Read read = readText(folder, "run1_RVT.rtc", kRespirationRtc);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.matrix.form, PreviewForm::Rtc);
  // The RTC file gives neither flag, so the reader sets no constant and a first confound of 1, and
  // the colours come from the reader since the file has none.
  EXPECT_EQ(read.matrix.header.includesConstant, 0);
  EXPECT_EQ(read.matrix.header.firstConfound, 1);
  EXPECT_EQ(colorsOf(read.matrix), (std::vector<Color>{{255, 255, 0}, {255, 255, 20}}));
  EXPECT_EQ(constantsOf(read.matrix), (std::vector<bool>{false, false}));
  EXPECT_EQ(read.matrix.predictors[1].values, (std::vector<double>{0.2, 0.4, 0.6}));
}

TEST(PreviewReading, MotionFilesAsTheMotionReaderReadsThem) {
  TempDir folder;
  Read rtc = readText(folder, "run2_3DMC.rtc", kMotionRtc, PreviewReader::Motion);
  ASSERT_TRUE(rtc.ok) << rtc.error;
  // With the motion reader an RTC file gets six fixed colours, one per predictor in order, while
  // the SDM file below keeps the colours of its own colour line.
  EXPECT_EQ(colorsOf(rtc.matrix), (std::vector<Color>{{255, 50, 50},
                                                      {50, 255, 50},
                                                      {50, 50, 255},
                                                      {255, 255, 0},
                                                      {255, 0, 255},
                                                      {0, 255, 255}}));
  // The sixth predictor is the last column: 6 and 12.
  EXPECT_EQ(rtc.matrix.predictors[5].values, (std::vector<double>{6, 12}));

  Read sdm = readText(folder, "run1_3DMC.sdm", kMotionSdm, PreviewReader::Motion);
  ASSERT_TRUE(sdm.ok) << sdm.error;
  EXPECT_EQ(sdm.matrix.predictors.size(), 6u);
  EXPECT_EQ(sdm.matrix.predictors[0].color, (Color{1, 2, 3}));
  // The 18 colour numbers go three to a predictor, so the sixth gets the last three, 16, 17 and
  // 18.
  EXPECT_EQ(sdm.matrix.predictors[5].color, (Color{16, 17, 18}));
  EXPECT_EQ(sdm.matrix.predictors[0].values, (std::vector<double>{1, 7}));
  EXPECT_EQ(constantsOf(sdm.matrix), std::vector<bool>(6, false));
}

TEST(PreviewReading, TheReadersLinesGoToNoOtherSink) {
  FakeHost host;
  // The log function installed by FakeHost is kept so the end can check that neither the good read
  // nor the failing one left another in its place, and that the fake log stayed empty.
  const auto installed = hostApi.nzLogText;
  TempDir folder;
  Read read = readText(folder, "run1_task.sdm", kDesignMatrix);
  ASSERT_TRUE(read.ok) << read.error;
  Read damaged = readText(folder, "bad.sdm", "FileVersion: 1 NrOfPredictors: x");
  EXPECT_FALSE(damaged.ok);
  EXPECT_TRUE(FakeHost::log().empty());
  EXPECT_EQ(hostApi.nzLogText, installed);
}

TEST(PreviewReading, DamagedOrMissingFilesAreRefusedWithTheReadersAccount) {
  struct Case {
    const char* name;
    std::string text;
    PreviewReader reader;
    const char* expected;  // a part of the error
  };
  // A header with two predictors and two data points, shared by the first two cases.
  const std::string header = "FileVersion: 1 NrOfPredictors: 2 NrOfDataPoints: 2 ";
  const Case cases[] = {
      {"letters.sdm",
       header + "IncludesConstant: 0 FirstConfound: 1 1 2 3 4 5 6 \"a\" \"b\" "
                "1 2 3 x",
       PreviewReader::Predictors, "line 1: \"x\" where a number is expected (data point 2, predictor 2)"},
      {"short.sdm", header + "IncludesConstant: 1 FirstConfound: 1 1 2 3 4 5 6 \"a\" \"b\" 1 2 3",
       PreviewReader::Predictors, "ends after 1 of 2 data points, in the middle of data point 2"},
      {"negative.rtc", "FileVersion: 1 Type: x NrOfPredictors: 1 NrOfDataPoints: -3 \"a\"",
       PreviewReader::Predictors, "its header gives -3 data points"},
      {"constant_only_claimed.sdm",
       "FileVersion: 1 NrOfPredictors: 0 NrOfDataPoints: 2 IncludesConstant: 1 First: 1",
       PreviewReader::Predictors, "includes a constant, but gives 0 predictors"},
      {"seven_3DMC.rtc", "FileVersion: 1 Type: x NrOfPredictors: 7 NrOfDataPoints: 1 \"a\"",
       PreviewReader::Motion, "7 predictors"},
      {"empty.sdm", "", PreviewReader::Predictors, "it is empty"},
  };
  TempDir folder;
  for (const Case& c : cases) {
    Read read = readText(folder, c.name, c.text, c.reader);
    EXPECT_FALSE(read.ok) << c.name;
    // Every damaged file's error calls it damaged and then gives the reader's own account.
    EXPECT_NE(read.error.find("damaged"), std::string::npos) << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.name << ": " << read.error;
  }
  PreviewMatrix matrix;
  std::string error;
  EXPECT_FALSE(folwyn_tools::readPreviewMatrix(folder.file("missing.sdm"), PreviewForm::Sdm,
                                               PreviewReader::Predictors, matrix, error));
  // A file that cannot be opened gets exactly this text, without the word damaged.
  EXPECT_EQ(error, "the file cannot be opened");
}

TEST(PreviewThinning, PointsPerTimeCourseShareTheBudget) {
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 1440}, {1, 1440}, {2, 1440}, {25, 1440}, {30, 1200}, {60, 600}, {61, 590}, {500, 100}};
  for (auto [predictors, cap] : cases) {
    EXPECT_EQ(folwyn_tools::previewPointCap(predictors), cap) << predictors << " predictors";
  }
}

TEST(PreviewThinning, ShortCoursesKeepEveryVolume) {
  const std::vector<double> values = {3, 1, 2};
  // With no more values than the cap every index comes back in order; for a cap of 2 over three
  // values only the size is fixed here, and no values give no indices.
  EXPECT_EQ(folwyn_tools::thinnedVolumes(values, 4), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(folwyn_tools::thinnedVolumes(values, 2).size(), 2u);
  EXPECT_TRUE(folwyn_tools::thinnedVolumes(std::vector<double>{}, 4).empty());
}

TEST(PreviewThinning, LongCoursesKeepTheirPeaksAndDipsInTimeOrder) {
  // A flat course of 10000 zeros with three single spikes, one at the very last volume, thinned to
  // 600 points.
  std::vector<double> values(10000, 0.0);
  values[4321] = 5.0;
  values[8765] = -3.0;
  values[9999] = 0.5;
  const std::vector<std::size_t> volumes = folwyn_tools::thinnedVolumes(values, 600);
  ASSERT_EQ(volumes.size(), 600u);
  for (std::size_t k = 1; k < volumes.size(); ++k) {
    // Equal neighbours pass, so the check asks for time order and not for distinct indices.
    EXPECT_LE(volumes[k - 1], volumes[k]) << k;
  }
  // A peak or dip one volume wide must survive thinning by a factor of about 17.
  for (std::size_t kept : {4321u, 8765u, 9999u}) {
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), kept), volumes.end()) << kept;
  }
  EXPECT_EQ(volumes.front(), 0u);
  // A flat course still gives two points a stretch.
  EXPECT_EQ(folwyn_tools::thinnedVolumes(std::vector<double>(1441, 1.0), 1440).size(), 1440u);
}

TEST(PreviewXml, AnyBytesBecomeWellFormedText) {
  struct Case {
    std::string_view text;
    std::size_t max;
    std::string_view expected;
  };
  // Markup characters become entities, valid UTF-8 passes unchanged, and each byte that starts no
  // valid character, control bytes such as NUL and DEL included, becomes one replacement
  // character: the overlong pair gives two, the surrogate three. Tab, carriage return and line
  // feed each become one blank. Past the limit the text is cut after that many characters and
  // "..." is added; text exactly at the limit gets none.
  const Case cases[] = {
      {"\"A&B<C>'\"", 100, "&quot;A&amp;B&lt;C&gt;&apos;&quot;"},
      {"caf\xC3\xA9 \xE2\x82\xAC", 100, "caf\xC3\xA9 \xE2\x82\xAC"},  // UTF-8 kept
      {"caf\xE9", 100, "caf\xEF\xBF\xBD"},                            // a code-page byte
      {"\xC0\xAF", 100, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", 100, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xE2\x82", 100, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut sequence
      {std::string_view("a\0b\x01\x7F", 5), 100,
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a\tb\r\nc", 100, "a b  c"},
      {"abcdef", 3, "abc..."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},  // cut at characters, not bytes
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) {
    std::string out;
    folwyn_tools::appendXmlText(out, c.text, c.max);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(PreviewXml, NumbersAreShortAndIgnoreTheLocale) {
  struct Case {
    double value;
    int decimals;
    std::string_view expected;
  };
  // Values are rounded to the given decimals and trailing zeros and a bare point dropped: 3.0
  // gives 3, 719.96 at one decimal gives 720, and -0.01 rounds to 0 with no minus sign.
  const Case cases[] = {{12.5, 1, "12.5"},   {3.0, 1, "3"},   {719.96, 1, "720"},
                        {-0.25, 2, "-0.25"}, {-0.01, 1, "0"}, {1234567.0, 2, "1234567"}};
  for (const Case& c : cases) {
    std::string out;
    folwyn_tools::appendFixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.expected) << c.value;
  }
  std::string label;
  // Short numbers keep four significant digits, 0.123456 giving 0.1235, and 15000 is written in
  // exponent form.
  folwyn_tools::appendShortNumber(label, 0.123456);
  label += ' ';
  folwyn_tools::appendShortNumber(label, 15000.0);
  EXPECT_EQ(label, "0.1235 1.5e+04");
}

// The polylines of a preview, with their stroke colours and points.
struct Polyline {
  // stroke is the attribute text as written; points are the x and y pairs in drawing order.
  std::string stroke;
  std::vector<std::pair<double, double>> points;
};

std::string attribute(std::string_view element, std::string_view name) {
  // The key starts with a blank and ends with =" so that stroke cannot match stroke-width or
  // another name ending in stroke. A missing attribute gives the empty string.
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t start = element.find(key);
  if (start == std::string_view::npos) return "";
  const std::size_t end = element.find('"', start + key.size());
  return std::string(element.substr(start + key.size(), end - start - key.size()));
}

std::vector<Polyline> polylinesOf(const std::string& svg) {
  std::vector<Polyline> lines;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
       at = svg.find("<polyline", at + 1)) {
    // Each element runs from "<polyline" to the next "/>", so the attribute search cannot stray
    // into the following element.
    const std::string_view element(svg.data() + at, svg.find("/>", at) - at);
    Polyline line;
    line.stroke = attribute(element, "stroke");
    const std::string points = attribute(element, "points");
    const char* p = points.data();
    const char* end = p + points.size();
    while (p < end) {
      double x = 0;
      double y = 0;
      // Points are read as "x,y" pairs separated by one blank: from_chars stops at the comma,
      // which the + 1 skips, and a blank after y is skipped unless the text ends there. An empty
      // points attribute gives no points.
      p = std::from_chars(p, end, x).ptr + 1;  // past the comma
      p = std::from_chars(p, end, y).ptr;
      if (p < end) ++p;  // past the blank
      line.points.emplace_back(x, y);
    }
    lines.push_back(line);
  }
  return lines;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Builds a matrix in memory with no file behind it: predictor p is a sine p + 1 times faster than
// the first, its red part is p modulo 256, and its name is quoted as the readers keep names.
PreviewMatrix matrixOf(std::size_t predictors, std::size_t volumes) {
  PreviewMatrix matrix;
  // Only the base name of this path is expected in the caption.
  matrix.path = "/data/run1_task.sdm";
  matrix.header.nrOfPredictors = static_cast<std::int32_t>(predictors);
  matrix.header.nrOfDataPoints = static_cast<std::int32_t>(volumes);
  matrix.header.fileVersion = 1;
  for (std::size_t p = 0; p < predictors; ++p) {
    PreviewPredictor predictor;
    predictor.name = "\"P" + std::to_string(p + 1) + "\"";
    predictor.color = {static_cast<std::int32_t>(p % 256), 0, 255};
    for (std::size_t v = 0; v < volumes; ++v) {
      predictor.values.push_back(std::sin(static_cast<double>(v * (p + 1)) / 50.0));
    }
    matrix.predictors.push_back(predictor);
  }
  return matrix;
}

TEST(PreviewSvg, OnePolylinePerPredictorInItsColour) {
  PreviewMatrix matrix = matrixOf(4, 5);
  matrix.predictors[0].color = {255, 0, 0};
  matrix.predictors[1].color = {0, 120, 255};
  matrix.predictors[2].color = {255, 255, 260};  // the RTC form's fourteenth colour
  matrix.predictors[3].color = {-5, 300, 16};
  const std::vector<Polyline> lines = polylinesOf(folwyn_tools::drawPreviewSvg(matrix));
  ASSERT_EQ(lines.size(), 4u);
  // Components outside 0 to 255 are clamped before being written as lower-case hex: 260 and 300
  // give ff, -5 gives 00, and 16 gives 10.
  const std::string strokes[] = {"#ff0000", "#0078ff", "#ffffff", "#00ff10"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].stroke, strokes[i]) << i;
    EXPECT_EQ(lines[i].points.size(), 5u) << i;
  }
}

TEST(PreviewSvg, LongRunsAreThinnedAndStaySmall) {
  // 60 predictors share the point budget at 600 each, so each 10000-volume row is thinned to 600
  // points and the picture stays under a million bytes.
  const PreviewMatrix matrix = matrixOf(60, 10000);
  const std::string svg = folwyn_tools::drawPreviewSvg(matrix);
  const std::vector<Polyline> lines = polylinesOf(svg);
  ASSERT_EQ(lines.size(), 60u);
  for (const Polyline& line : lines) EXPECT_EQ(line.points.size(), 600u);
  EXPECT_LT(svg.size(), 1000000u);
  EXPECT_TRUE(contains(svg, "600 of 10000 points drawn a row"));
}

TEST(PreviewSvg, EachRowSpansItsOwnRangeLargestAtTheTop) {
  PreviewMatrix matrix = matrixOf(2, 4);
  matrix.predictors[0].values = {0, 0.5, 1, 0.25};
  matrix.predictors[1].values = {-2000, 0, 2000, -1000};  // another scale, the same shape
  const std::vector<Polyline> lines = polylinesOf(folwyn_tools::drawPreviewSvg(matrix));
  ASSERT_EQ(lines.size(), 2u);
  const auto& small = lines[0].points;
  const auto& large = lines[1].points;
  ASSERT_EQ(small.size(), 4u);
  ASSERT_EQ(large.size(), 4u);
  EXPECT_LT(small[2].second, small[1].second);  // the largest value is drawn highest
  EXPECT_LT(small[1].second, small[3].second);
  EXPECT_LT(small[3].second, small[0].second);  // the smallest lowest
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(small[i].first, large[i].first) << i;  // one volume axis for all rows
  }
  // Each row on its own scale: the same shape on a scale 4000 times larger looks the same.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(large[i].second, small[i].second) << i;
  // The volume axis runs from left to right.
  EXPECT_LT(small.front().first, small.back().first);
}

TEST(PreviewSvg, CaptionAndMarksTellWhatTheReaderSaw) {
  PreviewMatrix matrix = matrixOf(4, 3);
  // The header fields are set by hand, since matrixOf fills only the counts and the version.
  matrix.header.nrOfPredictors = 4;
  matrix.header.includesConstant = 1;
  matrix.header.firstConfound = 3;
  matrix.predictors[1].name = "\"A&B <C>\"";
  matrix.predictors[2].values = {0, 0, 0};
  matrix.predictors[3].name = "\"Constant\"";
  matrix.predictors[3].values = {1, 1, 1};
  matrix.predictors[3].constant = true;
  const std::string svg = folwyn_tools::drawPreviewSvg(matrix);
  EXPECT_TRUE(contains(svg, "Predictors: 4"));
  EXPECT_TRUE(contains(svg, "Data points: 3"));
  EXPECT_TRUE(contains(svg, "Includes constant: 1 (the last predictor)"));
  EXPECT_TRUE(contains(svg, "First confound: 3"));
  EXPECT_TRUE(contains(svg, ">run1_task.sdm</text>"));
  // The quoted name must appear escaped, and its raw form nowhere in the picture.
  EXPECT_TRUE(contains(svg, "&quot;A&amp;B &lt;C&gt;&quot;"));
  EXPECT_FALSE(contains(svg, "A&B"));
  // A predictor whose values are all 0 is labelled flat with that value, and the marked constant
  // is labelled with its one value.
  EXPECT_TRUE(contains(svg, ">flat at 0<"));
  EXPECT_TRUE(contains(svg, ">constant predictor, 1<"));
  EXPECT_TRUE(contains(svg, ">C</text>"));  // the constant's column of the heat map

  // Once the constant varies, its label gives its range from smallest to largest, 0.5 to 1.
  matrix.predictors[3].values = {1, 0.5, 1};
  EXPECT_TRUE(
      contains(folwyn_tools::drawPreviewSvg(matrix), ">constant predictor varies: 0.5 to 1<"));
}

TEST(PreviewSvg, EmptyMatricesStillMakeAPicture) {
  // No volumes, or a single one, leave each row without a span to scale by; the picture must still
  // close and print no value as nan.
  for (auto [predictors, volumes] : {std::pair<std::size_t, std::size_t>{0, 0}, {3, 0}, {2, 1}}) {
    const std::string svg = folwyn_tools::drawPreviewSvg(matrixOf(predictors, volumes));
    EXPECT_TRUE(contains(svg, "</svg>\n")) << predictors << " x " << volumes;
    const std::vector<Polyline> lines = polylinesOf(svg);
    ASSERT_EQ(lines.size(), predictors);
    for (const Polyline& line : lines) EXPECT_EQ(line.points.size(), volumes);
    EXPECT_FALSE(contains(svg, "nan")) << svg;
  }
}

TEST(PreviewSvg, ExtremeValuesStayWithinTheRow) {
  PreviewMatrix matrix = matrixOf(1, 3);
  // The two ends differ by 3.4e308, more than the largest double, so their difference overflows to
  // infinity; the points must still fall in order inside the row, none above the top edge at y 0.
  matrix.predictors[0].values = {-1.7e308, 0, 1.7e308};
  const std::vector<Polyline> lines = polylinesOf(folwyn_tools::drawPreviewSvg(matrix));
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].points.size(), 3u);
  EXPECT_GT(lines[0].points[0].second, lines[0].points[1].second);
  EXPECT_GT(lines[0].points[1].second, lines[0].points[2].second);
  EXPECT_GE(lines[0].points[2].second, 0.0);
}

// Runs the command in this process with the given words.
int runPreview(std::vector<std::string> words) {
  // As in makeList, the words carry no program name and the pointers point into words, which is
  // not resized after they are taken.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return folwyn_tools::previewCommand(static_cast<int>(argv.size()), argv.data());
}

TEST(PreviewCommand, WritesThePictureOfAGoodFile) {
  TempDir folder;
  const std::string in = folder.write("run1_task.sdm", kDesignMatrix);
  EXPECT_EQ(runPreview({in, folder.file("run1_task.svg")}), 0);
  const std::string svg = readFile(folder.file("run1_task.svg"));
  // Three predictors in the design matrix give three polylines in the written picture.
  EXPECT_EQ(polylinesOf(svg).size(), 3u);
  EXPECT_EQ(readFile(in), kDesignMatrix);  // the input is left as it was

  // The form can be named when the file name does not tell it.
  const std::string rtc = folder.write("respiration.txt", kRespirationRtc);
  EXPECT_EQ(runPreview({"--form", "rtc", rtc, folder.file("r.svg")}), 0);
  // The RTC text's two predictors give two polylines.
  EXPECT_EQ(polylinesOf(readFile(folder.file("r.svg"))).size(), 2u);
}

TEST(PreviewCommand, FailuresWriteNoFile) {
  TempDir folder;
  const std::string good = folder.write("good.sdm", kDesignMatrix);
  const std::string bad = folder.write("bad.sdm", "FileVersion: 1\nNrOfPredictors: 3\n");
  const std::string older = folder.write("older.svg", "<svg/>");
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out;  // must not appear, or must keep its content
  };
  // Status 2 where the input cannot be read as asked: damaged, missing, or a three-predictor
  // design matrix given to the motion reader. Status 1 where the words are refused: an output not
  // ending in .svg, an unknown form, no output path, an unknown option.
  const Case cases[] = {
      {{bad, folder.file("bad.svg")}, 2, folder.file("bad.svg")},
      {{folder.file("missing.sdm"), folder.file("missing.svg")}, 2, folder.file("missing.svg")},
      {{bad, older}, 2, older},
      {{good, folder.file("good.sdm.out")}, 1, folder.file("good.sdm.out")},
      {{"--motion", good, folder.file("motion.svg")}, 2, folder.file("motion.svg")},
      {{"--form", "csv", good, folder.file("csv.svg")}, 1, folder.file("csv.svg")},
      {{good}, 1, ""},
      {{"--colour", good, folder.file("x.svg")}, 1, folder.file("x.svg")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runPreview(c.words), c.status) << c.words.front();
    // older.svg stands for an existing picture: a failed read must leave its old content in place.
    if (c.out == older) {
      EXPECT_EQ(readFile(older), "<svg/>");
    } else if (!c.out.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.out)) << c.out;
    }
  }
  // A picture never replaces the file it shows.
  const std::string svgInput = folder.write("matrix.svg", kDesignMatrix);
  // Input and output name the same file, which the command refuses with status 1, leaving both
  // files as they were.
  EXPECT_EQ(runPreview({svgInput, svgInput}), 1);
  EXPECT_EQ(readFile(svgInput), kDesignMatrix);
  EXPECT_EQ(readFile(good), kDesignMatrix);
}

TEST(PreviewCommand, RefusesMorePredictorsThanItDraws) {
  TempDir folder;
  // One predictor more than the preview draws, each with a bare name and one data point; the
  // command must refuse with status 2 and write no picture.
  const std::size_t count = folwyn_tools::kMaxPreviewPredictors + 1;
  std::string text =
      "FileVersion: 1 Type: x NrOfPredictors: " + std::to_string(count) + " NrOfDataPoints: 1\n";
  for (std::size_t i = 0; i < count; ++i) text += "p" + std::to_string(i) + " ";
  text += "\n";
  for (std::size_t i = 0; i < count; ++i) text += "1 ";
  const std::string in = folder.write("wide.rtc", text);
  EXPECT_EQ(runPreview({in, folder.file("wide.svg")}), 2);
  EXPECT_FALSE(std::filesystem::exists(folder.file("wide.svg")));
}

}  // namespace
