// Motion-correction estimates (*_3DMC.sdm) as the host writes them: an SDM text file
// (sdm_text.h) of six predictors and no constant, FirstConfoundPredictor 1 (every predictor is a
// confound), the host's motion colours and names, translations X, Y, Z in millimetres, then
// rotations about X, Y, Z in degrees, one row per volume.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostfiles {

inline constexpr std::size_t kMotionColumns = 6;

inline constexpr std::array<std::string_view, kMotionColumns> kMotionNames = {
    "Translation TW-X [mm]", "Translation TW-Y [mm]", "Translation TW-Z [mm]",
    "Rotation TW-X [deg]",   "Rotation TW-Y [deg]",   "Rotation TW-Z [deg]",
};

inline constexpr std::array<std::int32_t, kMotionColumns> kMotionColors = {
    0xFF3232, 0x32FF32, 0x3232FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
};

// The six columns of a motion file, each one value per volume, in the order above.
using MotionColumns = std::array<std::vector<float>, kMotionColumns>;

// The text of the motion file holding columns; every column must hold as many values as the
// first.
std::string formatMotionSdm(const MotionColumns& columns);

}  // namespace hostfiles
