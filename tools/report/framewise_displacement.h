// Framewise displacement of a run from its motion estimates (Power et al., 2012): how far the
// head moved from one volume to the next, in millimetres.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace folwyn_tools {

// The radius of the sphere on which rotations become millimetres of arc.
inline constexpr double kHeadRadiusMm = 50.0;
// The threshold of a volume with too much motion, unless the user gives another.
inline constexpr double kDefaultFdThresholdMm = 0.5;

// The six motion estimates of a run as the motion reader reads them, in file order: translation
// X, Y, Z in millimetres, rotation X, Y, Z in degrees; one value per volume each.
using MotionColumns = std::array<std::vector<double>, 6>;

// One value per volume (the length of the shortest column; columns are normally of one length):
// FD(1) = 0, and for t > 1 the sum over the three translations of |x(t) - x(t-1)| plus the sum
// over the three rotations of |a(t) - a(t-1)| converted from degrees to millimetres of arc on a
// sphere of kHeadRadiusMm: mm = degrees * pi / 180 * kHeadRadiusMm. The values are used raw,
// never z-transformed. Empty for no volumes.
std::vector<double> framewiseDisplacement(const MotionColumns& motion);

// The figures of one run's framewise displacement.
struct FdFigures {
  std::size_t volumes = 0;  // values of the trace
  double mean = 0;          // over volumes 2 to N; 0 when there are fewer than 2
  double max = 0;           // largest value; 0 for no volumes
  std::size_t above = 0;    // volumes whose FD is strictly greater than the threshold
};

// The figures of fd (a trace of framewiseDisplacement) against thresholdMm.
FdFigures fdFigures(const std::vector<double>& fd, double thresholdMm);

}  // namespace folwyn_tools
