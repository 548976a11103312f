// Figures of the report as text, the same on the page and in the TSV file.
#pragma once

#include <string>

#include "tools/report/group_report.h"

namespace folwyn_tools {

// value with at most decimals decimals, full stop as separator whatever the locale.
std::string fixedText(double value, int decimals);

// The run's volumes and its repetition time in ms in its shortest form ("2000", "1500.5"), as
// the VTC's header gives them; empty when the header could not be read or holds no repetition
// time.
std::string volumesText(const GroupReport& group);
std::string repetitionTimeText(const GroupReport& group);

// What became of the group's design matrices: "saved found" (or missing, damaged), followed by
// ", merged found" (or missing, damaged) when the group lists confounds; "no VTC" without a VTC.
std::string designMatricesText(const GroupReport& group);

// The group's predictors: the saved design matrix's count (constant included), and the merged
// one's after " / " when it was read; empty when the saved one was not read.
std::string predictorsText(const GroupReport& group);

// Today's date in local time, YYYY-MM-DD.
std::string todayText();

// The group's subject, session and run as one text ("sub-01 ses-pre run-2"); empty when the
// paths name none.
std::string entitiesText(const GroupReport& group);

// "TASK ~ CONFOUND" of the strongest correlation; empty without one.
std::string pairText(const StrongestConfound& row);

}  // namespace folwyn_tools
