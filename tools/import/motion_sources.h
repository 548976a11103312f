// Motion-correction estimates as the common preprocessing programs write them, read into the
// host's six motion columns: translations X, Y, Z in millimetres, rotations about X, Y, Z in
// degrees, one row per volume. Axes and signs stay as the source gives them; radians become
// degrees (x 180 / pi).
//
//   fmriprep  the confounds table (*_desc-confounds_timeseries.tsv, or the older
//             *_desc-confounds_regressors.tsv): the columns trans_x trans_y trans_z (mm) and
//             rot_x rot_y rot_z (radians), found by name among any others (older files: X Y Z
//             RotX RotY RotZ); no other column is read
//   spm       rp_*.txt: six numbers a line, translations x, y, z (mm), rotations x, y, z
//             (radians)
//   fsl       *.par: rotations x, y, z (radians) first, then translations x, y, z (mm)
//   afni      the -1Dfile of 3dvolreg: roll, pitch, yaw (degrees), dS, dL, dP (mm); lines
//             starting with "#" are comments. X is dL, Y is dP, Z is dS; the rotation about X is
//             pitch, about Y yaw, about Z roll
//   hcp       Movement_Regressors.txt: 12 numbers a line, the first six translations x, y, z
//             (mm) and rotations x, y, z (degrees)
#pragma once

#include <string>
#include <string_view>

#include "hostfiles/motion_file.h"

namespace folwyn_tools {

enum class MotionSource { Fmriprep, Spm, Fsl, Afni, Hcp };

// The source of a name ("fmriprep", "spm", "fsl", "afni", "hcp"); false for any other name.
bool motionSourceNamed(std::string_view name, MotionSource& source);

// Reads the text of a motion file of source into columns (the host's order and units, as the
// host holds them, in single precision). False with error set to "line N: ..." (columns
// unchanged) when the text is no table of that source: a row without the expected numbers (a
// field that is no finite number, "n/a" in one of the six columns of a confounds table, too few
// or too many numbers), a confounds table without the six columns, or a value beyond what a
// motion file can hold. A text without rows gives empty columns.
bool readMotion(std::string_view text, MotionSource source, hostfiles::MotionColumns& columns,
                std::string& error);

}  // namespace folwyn_tools
