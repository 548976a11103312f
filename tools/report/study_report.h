// The whole study: the file list read as the plug-in reads it, and one group report for every
// protocol group in list order.
#pragma once

#include <string>
#include <vector>

#include "tools/report/group_report.h"

namespace folwyn_tools {

struct StudyReport {
  std::string listPath;
  std::string version;  // the tools' version (the plug-in's, as the library reports it)
  std::string date;     // the day the report was made, YYYY-MM-DD in local time
  int declaredCount = 0;  // the count the list declares
  double thresholdMm = 0;
  std::vector<GroupReport> groups;
};

// Reads the file list at listPath with the plug-in's reader (its log kept out of sight) and
// every group with readGroup, and notes the tools' version and today's date. False with error set to the reader's own line ("Unable to open the
// file list: ...") when the list cannot be read; a group's missing or damaged files never fail.
bool readStudy(const std::string& listPath, double thresholdMm, StudyReport& study,
               std::string& error);

}  // namespace folwyn_tools
