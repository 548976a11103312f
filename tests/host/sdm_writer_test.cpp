/*
 * Checks that a design matrix is rendered as SDM text and written as a file. A helper builds
 * matrices of named predictors, each with a value column and an optional colour. formatSdm renders
 * a matrix into a string and reports failure through an error string, and writeSdmFile writes that
 * text to a path. The tests fix the exact header, colour line, quoted names and value layout, and
 * they check that failures leave both the output string and any existing file unchanged.
 */
#include "host/sdm_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/host_test_support.h"

namespace {

using standin::DesignMatrix;

void addPredictor(DesignMatrix& matrix, const std::string& name, std::vector<float> values,
                  std::optional<std::int32_t> color) {
  // The size is read before the next line moves values into the predictor.
  standin::Predictor& predictor = matrix.add(name, values.size());
  predictor.values = std::move(values);
  predictor.color = color;
}

DesignMatrix faceHouseMatrix() {
  DesignMatrix matrix;
  // Colours are 0xRRGGBB, so 0xFF0000 becomes "255 0 0" in the colour line.
  addPredictor(matrix, "Face trials", {0.0f, 0.5f, 1.0f}, 0xFF0000);
  addPredictor(matrix, "House", {0.25f, 0.0f, -0.125f}, 0x00FF00);
  addPredictor(matrix, "Constant", {1.0f, 1.0f, 1.0f}, std::nullopt);
  return matrix;
}

TEST(SdmWriter, WritesHeaderColoursNamesAndRows) {
  std::string text;
  std::string error;
  ASSERT_TRUE(standin::formatSdm(faceHouseMatrix(), text, error)) << error;
  // IncludesConstant is 1 and FirstConfoundPredictor is 3 because the last predictor, the third,
  // is "Constant". The constant has no colour and is written white. Rows are transposed: row i
  // holds the i-th value of each predictor, for example 0.5, 0 and 1 in the second row.
  EXPECT_EQ(text,
            "FileVersion:             1\n"
            "\n"
            "NrOfPredictors:          3\n"
            "NrOfDataPoints:          3\n"
            "IncludesConstant:        1\n"
            "FirstConfoundPredictor:  3\n"
            "\n"
            "255 0 0   0 255 0   255 255 255\n"
            "\"Face trials\" \"House\" \"Constant\"\n"
            "           0        0.25           1\n"
            "         0.5           0           1\n"
            "           1      -0.125           1\n");
}

TEST(SdmWriter, WithoutATrailingConstantTheFirstConfoundFollowsThePredictors) {
  DesignMatrix matrix;
  addPredictor(matrix, "Constant", {1.0f}, std::nullopt);
  addPredictor(matrix, "Drift", {0.5f}, std::nullopt);
  std::string text;
  std::string error;
  ASSERT_TRUE(standin::formatSdm(matrix, text, error)) << error;
  // Here "Constant" comes first rather than last, so it is not counted as the constant, and the
  // first confound is 3: one past the two predictors.
  EXPECT_NE(text.find("IncludesConstant:        0\nFirstConfoundPredictor:  3\n"),
            std::string::npos);
  // White for the constant, grey for a predictor that no condition filled.
  EXPECT_NE(text.find("\n255 255 255   128 128 128\n"), std::string::npos);
}

// Each value in the host's form: 6 significant digits, right-aligned in 12 characters, with no
// separator, so that a negative value of 12 characters touches the one before it.
TEST(SdmWriter, WritesValuesInTwelveCharacterFieldsAsTheHostDoes) {
  struct Case {
    float value;
    const char* field;
  };
  // Includes float extremes: the most negative float fills all 12 characters, and the smallest
  // denormal prints as 1.4013e-45.
  const Case cases[] = {
      {0.0f, "           0"},          {0.1f, "         0.1"},
      {-0.000412771f, "-0.000412771"}, {-1.23457e-05f, "-1.23457e-05"},
      {1234567.0f, " 1.23457e+06"},    {-3.4028235e38f, "-3.40282e+38"},
      {0.33333334f, "    0.333333"},   {1.4e-45f, "  1.4013e-45"},
  };
  DesignMatrix matrix;
  std::vector<float> values;
  std::string row;
  for (const Case& c : cases) {
    values.push_back(c.value);
    row += c.field;
  }
  // "0.0265511" is padded to "   0.0265511", and "-0.000412771" takes all 12 characters, so the
  // two run together with no space.
  addPredictor(matrix, "Task", {0.0265511f}, 0x112233);
  addPredictor(matrix, "Drift", {-0.000412771f}, 0x112233);
  std::string text;
  std::string error;
  ASSERT_TRUE(standin::formatSdm(matrix, text, error)) << error;
  EXPECT_NE(text.find("\n   0.0265511-0.000412771\n"), std::string::npos) << text;

  DesignMatrix column;
  for (std::size_t i = 0; i < values.size(); ++i) {
    addPredictor(column, "P" + std::to_string(i), {values[i]}, std::nullopt);
  }
  ASSERT_TRUE(standin::formatSdm(column, text, error)) << error;
  // Searching back from size-2 skips the final newline and finds the start of the last line, which
  // is the only data row because each predictor here holds one value.
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), row + "\n");
}

TEST(SdmWriter, RefusesMatricesThatAreEmptyOrRagged) {
  std::string text = "untouched";
  std::string error;
  // An empty matrix is refused, and so is a matrix whose columns differ in length (2 values
  // against 1).
  EXPECT_FALSE(standin::formatSdm(DesignMatrix(), text, error));
  DesignMatrix ragged;
  addPredictor(ragged, "A", {1.0f, 2.0f}, std::nullopt);
  addPredictor(ragged, "B", {1.0f}, std::nullopt);
  EXPECT_FALSE(standin::formatSdm(ragged, text, error));
  // A failed format leaves the output string exactly as it was.
  EXPECT_EQ(text, "untouched");
}

TEST(SdmWriter, FailedWriteLeavesNoFileBehind) {
  hosttest::Folder folder;
  std::string error;
  // A missing folder, and a target that is a folder itself (the rename fails).
  EXPECT_FALSE(standin::writeSdmFile(folder.file("missing/run1.sdm"), faceHouseMatrix(), error));
  std::filesystem::create_directories(folder.path() / "taken.sdm" / "inside");
  // The target path is an existing directory, so the final rename cannot replace it.
  EXPECT_FALSE(standin::writeSdmFile(folder.file("taken.sdm"), faceHouseMatrix(), error));
  EXPECT_FALSE(error.empty());
  // The temporary file is written beside the target and must be removed when the rename fails.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "taken.sdm.partial"));

  std::string existing = folder.write("old.sdm", "previous content");
  // The empty matrix fails before anything is written, so the old file keeps its bytes; the valid
  // matrix then replaces them.
  EXPECT_FALSE(standin::writeSdmFile(existing, DesignMatrix(), error));
  EXPECT_EQ(hosttest::readBytes(existing), "previous content");
  ASSERT_TRUE(standin::writeSdmFile(existing, faceHouseMatrix(), error)) << error;
  // 27 is the length of the first header line, newline included.
  EXPECT_EQ(hosttest::readBytes(existing).substr(0, 27), "FileVersion:             1\n");
}

}  // namespace
