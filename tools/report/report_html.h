// The study report as one self-contained HTML page: no network, no scripts, the pictures inline.
#pragma once

#include <string>

#include "tools/report/study_report.h"

namespace folwyn_tools {

// The page of study in UTF-8: a summary table with one row per group (protocol, VTC, design
// matrices found or missing, volumes, predictors, mean and largest FD, volumes above, largest
// |r| with its pair, problems); how the figures are made (framewise displacement, threshold,
// volumes above it counted as FD > threshold, Pearson r and its mark at |r| >= 0.5, which merged
// design matrix is shown); then per group its problems and notes, the preview of its merged
// design matrix (of the saved one when there is no merged one), its FD trace and figures, and
// for each task predictor the confound it correlates with most. Any bytes taken from files or
// the list are written as well-formed text.
std::string reportHtml(const StudyReport& study);

}  // namespace folwyn_tools
