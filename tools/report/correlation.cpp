#include "tools/report/correlation.h"

#include <algorithm>
#include <cmath>

namespace folwyn_tools {

std::optional<double> pearsonCorrelation(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n < 2) return std::nullopt;
  // r does not change when a series is scaled: each is divided by its largest magnitude first,
  // so that no sum of squares overflows for values near the largest a file may hold.
  double scaleA = 0;
  double scaleB = 0;
  for (std::size_t i = 0; i < n; ++i) {
    scaleA = std::max(scaleA, std::fabs(a[i]));
    scaleB = std::max(scaleB, std::fabs(b[i]));
  }
  if (!(scaleA > 0) || !(scaleB > 0) || !std::isfinite(scaleA) || !std::isfinite(scaleB)) {
    return std::nullopt;
  }
  // Centred sums, so that series far from zero lose no precision.
  double meanA = 0;
  double meanB = 0;
  for (std::size_t i = 0; i < n; ++i) {
    meanA += a[i] / scaleA;
    meanB += b[i] / scaleB;
  }
  meanA /= static_cast<double>(n);
  meanB /= static_cast<double>(n);
  double sab = 0;
  double saa = 0;
  double sbb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double da = a[i] / scaleA - meanA;
    const double db = b[i] / scaleB - meanB;
    sab += da * db;
    saa += da * da;
    sbb += db * db;
  }
  if (!(saa > 0) || !(sbb > 0)) return std::nullopt;
  const double r = sab / (std::sqrt(saa) * std::sqrt(sbb));
  if (!std::isfinite(r)) return std::nullopt;
  return std::clamp(r, -1.0, 1.0);
}

std::vector<StrongestConfound> strongestConfounds(const std::vector<NamedSeries>& tasks,
                                                  const std::vector<NamedSeries>& confounds) {
  std::vector<StrongestConfound> rows;
  for (const NamedSeries& task : tasks) {
    StrongestConfound row;
    row.task = task.name;
    for (const NamedSeries& confound : confounds) {
      const std::optional<double> r = pearsonCorrelation(task.values, confound.values);
      if (r && (!row.r || std::fabs(*r) > std::fabs(*row.r))) {
        row.r = r;
        row.confound = confound.name;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace folwyn_tools
