// The summary table of the study report as tab-separated values, for scripts.
#pragma once

#include <string>

#include "tools/report/study_report.h"

namespace folwyn_tools {

// A header line, then one line per group in list order, each ending in "\n", with the columns:
// group, protocol, vtc, design_matrices (designMatricesText), volumes and tr_ms (the VTC's),
// predictors (the saved
// design matrix's, constant included), merged_predictors, mean_fd, max_fd (mm, 6 decimals),
// volumes_above, max_abs_r (6 decimals), max_r_pair ("TASK ~ CONFOUND"), problems (joined by
// "; "), subject, session and run (BIDS-style entities of the protocol's or the VTC's path),
// folwyn_version and date (the tools' version and the report's day, the same in every row). A
// figure that is not known is an empty field; tabs and line ends within a text become blanks.
// Numbers use the full stop whatever the locale.
std::string reportTsv(const StudyReport& study);

}  // namespace folwyn_tools
