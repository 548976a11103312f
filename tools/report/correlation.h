// How the task predictors of a design matrix move with the confound predictors of its run: the
// Pearson correlation over the volumes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace folwyn_tools {

// The Pearson correlation of a and b over their first min(a.size(), b.size()) values. Empty when
// fewer than two values are shared or either series has no spread there (r is undefined).
std::optional<double> pearsonCorrelation(std::span<const double> a, std::span<const double> b);

// |r| from which a task predictor counts as moving with a confound.
inline constexpr double kMarkedCorrelation = 0.5;

// A named time course.
struct NamedSeries {
  std::string name;
  std::vector<double> values;
};

// The confound that one task predictor correlates with most.
struct StrongestConfound {
  std::string task;
  std::string confound;     // empty when no confound gives an r
  std::optional<double> r;  // the r of largest |r| (the first of equal ones), if any
};

// For each task predictor in order, the confound of largest |r| with it over the volumes both
// hold (pearsonCorrelation); confounds without an r with it are passed over.
std::vector<StrongestConfound> strongestConfounds(const std::vector<NamedSeries>& tasks,
                                                  const std::vector<NamedSeries>& confounds);

}  // namespace folwyn_tools
