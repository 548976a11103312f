/*
 * Fills a StudyReport from the file list and its protocol groups, resetting it first so a failed
 * read leaves only the path, version, date and threshold set.
 */
#include "tools/report/study_report.h"

#include "tools/common/reader_log.h"
#include "tools/common/tool_help.h"
#include "tools/report/report_format.h"

namespace folwyn_tools {

bool readStudy(const std::string& listPath, double thresholdMm, StudyReport& study,
               std::string& error) {
  study = StudyReport{};
  study.listPath = listPath;
  study.version = toolVersion();
  study.date = todayText();
  study.thresholdMm = thresholdMm;
  std::vector<ListEntry> entries;
  {
    ReaderLog log;
    if (!readFileList(listPath.c_str(), study.declaredCount, entries)) {
      error =
          log.lines().empty() ? "the file list cannot be read: " + listPath : log.lines().back();
      return false;
    }
  }
  const std::vector<ProtocolGroup> groups = protocolGroups(entries);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Each group's readers log into a sink of their own, dropped with it.
    ReaderLog log;
    // Group numbers start at 1 and follow list order.
    study.groups.push_back(readGroup(entries, groups[i], i + 1, thresholdMm));
  }
  return true;
}

}  // namespace folwyn_tools
