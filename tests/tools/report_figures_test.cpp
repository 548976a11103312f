// The report's figures: framewise displacement worked out by hand and Pearson r on constructed
// series with a known value.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/correlation.h"
#include "tools/report/framewise_displacement.h"

namespace {

using folwyn_tools::MotionColumns;

// Motion columns from rows of (translation X, Y, Z in mm, rotation X, Y, Z in degrees).
MotionColumns motionOf(const std::vector<std::vector<double>>& rows) {
  MotionColumns columns;
  for (const std::vector<double>& row : rows) {
    for (std::size_t c = 0; c < 6; ++c) columns[c].push_back(row[c]);
  }
  return columns;
}

// One degree as millimetres of arc on a sphere of 50 mm radius.
const double kDegree = std::numbers::pi / 180.0 * 50.0;

TEST(FramewiseDisplacement, WorkedOutByHand) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> rows;
    std::vector<double> fd;
  };
  const Case cases[] = {
      {"translations only: absolute changes summed, sign ignored",
       {{0, 0, 0, 0, 0, 0},
        {0.125, -0.25, 0.125, 0, 0, 0},
        {0.125, -0.25, 0.125, 0, 0, 0},
        {-0.375, 0, 0.125, 0, 0, 0}},
       {0, 0.5, 0, 0.75}},
      {"rotations only: degrees become mm of arc on a 50 mm sphere",
       {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, -0.5, 0.5}, {0, 0, 0, 0, 0, 0}},
       {0, kDegree, kDegree, 2 * kDegree}},
      {"both: millimetres plus converted degrees",
       {{1, 2, 3, 0.5, 0.5, 0.5}, {1.25, 2, 2.5, 0.5, 0.25, 0.5}},
       {0, 0.75 + 0.25 * kDegree}},
      {"one volume: FD(1) is 0", {{5, 5, 5, 5, 5, 5}}, {0}},
      {"no volumes", {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> fd = folwyn_tools::framewiseDisplacement(motionOf(c.rows));
    ASSERT_EQ(fd.size(), c.fd.size()) << c.what;
    for (std::size_t t = 0; t < fd.size(); ++t) {
      EXPECT_NEAR(fd[t], c.fd[t], 1e-12) << c.what << ", volume " << t + 1;
    }
  }
  // 0.872664626 mm a degree, worked out once more by hand.
  EXPECT_NEAR(kDegree, 0.8726646259971648, 1e-15);
}

TEST(FramewiseDisplacement, FiguresTakeTheMeanFromVolumeTwoAndCountStrictlyAbove) {
  struct Case {
    std::vector<double> fd;
    double threshold;
    double mean;
    double max;
    std::size_t above;
  };
  const Case cases[] = {
      // FD(1) = 0 is left out of the mean: (0.5 + 0 + 0.75) / 3, not / 4.
      {{0, 0.5, 0, 0.75}, 0.5, 1.25 / 3, 0.75, 1},  // 0.5 itself is not above
      {{0, 0.5, 0, 0.75}, 0.25, 1.25 / 3, 0.75, 2},
      {{0, 0.5, 0, 0.75}, 1, 1.25 / 3, 0.75, 0},
      {{0}, 0.5, 0, 0, 0},
      {{}, 0.5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const folwyn_tools::FdFigures f = folwyn_tools::fdFigures(c.fd, c.threshold);
    EXPECT_EQ(f.volumes, c.fd.size());
    EXPECT_NEAR(f.mean, c.mean, 1e-15) << c.fd.size() << " volumes, threshold " << c.threshold;
    EXPECT_EQ(f.max, c.max);
    EXPECT_EQ(f.above, c.above) << "threshold " << c.threshold;
  }
}

TEST(Correlation, KnownValuesOnConstructedSeries) {
  struct Case {
    const char* what;
    std::vector<double> a;
    std::vector<double> b;
    std::optional<double> r;
  };
  const Case cases[] = {
      // Centred: (-1.5, -0.5, 0.5, 1.5) and (-1.5, 0.5, -0.5, 1.5): 4 / sqrt(5 * 5).
      {"r = 0.8 by hand", {1, 2, 3, 4}, {1, 3, 2, 4}, 0.8},
      {"scaled and shifted far from zero", {1, 2, 3, 4}, {1e6 + 7, 3e6 + 7, 2e6 + 7, 4e6 + 7}, 0.8},
      {"negative", {1, 2, 3, 4}, {4, 2, 3, 1}, -0.8},
      // Centred: (-1, 0, 1) and (1, -1, 0) in units of 1e308: -1 / sqrt(2 * 2).
      {"values near the largest a file holds", {1, 2, 3}, {1e308, -1e308, 0}, -0.5},
      {"perfect", {0.5, 1, 1.5}, {3, 2, 1}, -1.0},
      {"only the shared volumes count", {1, 2, 3, 4}, {1, 3, 2, 4, 100, -100}, 0.8},
      {"a flat series has no r", {1, 2, 3}, {2, 2, 2}, std::nullopt},
      {"one volume has no r", {1}, {2}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> r = folwyn_tools::pearsonCorrelation(c.a, c.b);
    ASSERT_EQ(r.has_value(), c.r.has_value()) << c.what;
    if (r) {
      EXPECT_NEAR(*r, *c.r, 1e-12) << c.what;
    }
  }
}

TEST(Correlation, EachTaskPredictorGetsTheConfoundOfLargestAbsoluteR) {
  const std::vector<folwyn_tools::NamedSeries> tasks = {{"Faces", {1, 2, 3, 4}},
                                                        {"Flat", {1, 1, 1, 1}}};
  const std::vector<folwyn_tools::NamedSeries> confounds = {
      {"motion: a", {1, 3, 2, 4}},     // r = 0.8
      {"motion: b", {5, 5, 5, 5}},     // no r
      {"heart rate", {4, 3, 2, 1.5}},  // r close to -0.98: larger |r|, taken although negative
  };
  const auto rows = folwyn_tools::strongestConfounds(tasks, confounds);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].task, "Faces");
  EXPECT_EQ(rows[0].confound, "heart rate");
  ASSERT_TRUE(rows[0].r.has_value());
  EXPECT_LT(*rows[0].r, -0.95);
  EXPECT_EQ(rows[1].task, "Flat");
  EXPECT_FALSE(rows[1].r.has_value());
  EXPECT_EQ(rows[1].confound, "");
}

}  // namespace
