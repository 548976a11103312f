/*
 * Computes framewise displacement from the six motion columns, then sums a trace up into its
 * length, mean, maximum and count above a threshold. fdFigures takes the output of
 * framewiseDisplacement.
 */
#include "tools/report/framewise_displacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace folwyn_tools {

std::vector<double> framewiseDisplacement(const MotionColumns& motion) {
  // Using the shortest column's length keeps every motion[c][t] read in range.
  std::size_t volumes = motion[0].size();
  for (const std::vector<double>& column : motion) volumes = std::min(volumes, column.size());
  std::vector<double> fd(volumes, 0.0);
  // With a 50 mm radius, one degree is about 0.873 mm of arc.
  const double mmPerDegree = std::numbers::pi / 180.0 * kHeadRadiusMm;
  for (std::size_t t = 1; t < volumes; ++t) {
    double translation = 0;
    double rotation = 0;
    for (std::size_t c = 0; c < 3; ++c) translation += std::fabs(motion[c][t] - motion[c][t - 1]);
    for (std::size_t c = 3; c < 6; ++c) rotation += std::fabs(motion[c][t] - motion[c][t - 1]);
    fd[t] = translation + rotation * mmPerDegree;
  }
  return fd;
}

FdFigures fdFigures(const std::vector<double>& fd, double thresholdMm) {
  FdFigures figures;
  figures.volumes = fd.size();
  if (fd.empty()) return figures;
  figures.max = *std::max_element(fd.begin(), fd.end());
  double sum = 0;
  // The first value is 0 by definition, so the mean skips it and divides by N - 1. For example, a
  // trace of 0, 0.2, 0.4 has mean 0.3.
  for (std::size_t t = 1; t < fd.size(); ++t) sum += fd[t];
  if (fd.size() > 1) figures.mean = sum / static_cast<double>(fd.size() - 1);
  // The first volume's 0 is counted as well, so it adds to above only when the threshold is
  // negative.
  figures.above = static_cast<std::size_t>(
      std::count_if(fd.begin(), fd.end(), [&](double value) { return value > thresholdMm; }));
  return figures;
}

}  // namespace folwyn_tools
