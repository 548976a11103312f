/*
 * Turns a shared point budget into a per-course cap, then picks which volumes of one time course
 * to draw under that cap by keeping the smallest and largest value of each stretch. The result of
 * previewPointCap is a cap that thinnedVolumes accepts, since it is even and at least
 * kMinPointsPerCourse.
 */
#include "tools/preview/preview_thinning.h"

#include <algorithm>

namespace folwyn_tools {

std::size_t previewPointCap(std::size_t predictors, std::size_t budget) {
  const std::size_t share = budget / std::max<std::size_t>(predictors, 1);
  // For example, 60 predictors share a budget of 36000 as 600 each, while 400 predictors give 90,
  // which is clamped up to 100. The division and doubling turn an odd share such as 1001 into
  // 1000.
  return std::clamp(share, kMinPointsPerCourse, kMaxPointsPerCourse) / 2 * 2;
}

std::vector<std::size_t> thinnedVolumes(std::span<const double> values, std::size_t cap) {
  const std::size_t count = values.size();
  std::vector<std::size_t> volumes;
  if (count <= cap) {
    volumes.resize(count);
    for (std::size_t i = 0; i < count; ++i) volumes[i] = i;
    return volumes;
  }
  const std::size_t stretches = cap / 2;
  volumes.reserve(2 * stretches);
  for (std::size_t s = 0; s < stretches; ++s) {
    // count > cap >= 2 x stretches, so every stretch holds at least two volumes.
    const std::size_t first = s * count / stretches;
    // Integer bounds spread the remainder over the stretches: 10 volumes in 4 stretches start at
    // 0, 2, 5 and 7, and the last one ends at 10.
    const std::size_t end = (s + 1) * count / stretches;
    std::size_t lowest = first;
    std::size_t highest = first;
    for (std::size_t i = first + 1; i < end; ++i) {
      if (values[i] < values[lowest]) lowest = i;
      if (values[i] > values[highest]) highest = i;
    }
    // The earlier index is pushed first so that the polyline stays in time order. A flat stretch
    // leaves lowest and highest at first, so that volume is pushed twice.
    volumes.push_back(std::min(lowest, highest));
    volumes.push_back(std::max(lowest, highest));
  }
  return volumes;
}

}  // namespace folwyn_tools
