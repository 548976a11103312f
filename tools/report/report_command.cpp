/*
 * Runs folwyn-report. It parses the words after the program name into a file list, a page path, an
 * optional TSV path and an FD threshold, checks them, reads the study with readStudy, then writes
 * the TSV before the page. Each failure returns its own exit status after one line on the standard
 * error, so a caller can tell a usage slip from an unreadable list or an unwritable output. On
 * success, one line counts the groups that carry any problem.
 */
#include "tools/report/report_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "fileio/native_path.h"
#include "fileio/whole_file.h"
#include "tools/report/framewise_displacement.h"
#include "tools/report/report_html.h"
#include "tools/report/report_tsv.h"
#include "tools/report/study_report.h"

namespace folwyn_tools {
namespace {

// These exit statuses match the help's closing text; 0 stays success.
constexpr int kUsageStatus = 1;
constexpr int kListStatus = 2;
constexpr int kOutputStatus = 3;

int usageError(const std::string& message) {
  std::cerr << "folwyn-report: " << message << "\n" << usageLine(kReportHelp);
  return kUsageStatus;
}

// Only the path's tail is lowercased, so "OUT.HTML" passes against ".html". The ending itself must
// therefore be given in lowercase.
bool endsIn(const std::string& path, const std::string& ending) {
  if (path.size() < ending.size()) return false;
  std::string end = path.substr(path.size() - ending.size());
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ending;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Equal text counts as the same file even when it does not exist yet. Otherwise equivalent
  // decides, and an error, such as an output not yet created, counts as different.
  return a == b || std::filesystem::equivalent(fileio::nativePath(a), fileio::nativePath(b), error);
}

// A threshold in millimetres: the whole text one finite number >= 0, whatever the locale.
bool parseThreshold(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  // from_chars ignores the locale. "0.5" passes, while "0,5" and "0.5mm" fail because ptr stops
  // short of end. "inf" and "nan" parse but are refused by isfinite.
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value) && value >= 0;
}

}  // namespace

const ToolHelp kReportHelp = {
    "folwyn-report",
    "makes one page (HTML) on a whole study after the batch: per protocol group the design "
    "matrices found, the run's volumes and TR, framewise displacement of its motion file and how "
    "its task predictors correlate with its confounds",
    "FILE_LIST OUT.html [--tsv OUT.tsv] [--fd-threshold MM]",
    {
        {"--tsv OUT.tsv", "also write the summary as a table for scripts"},
        {"--fd-threshold MM",
         "count the volumes whose framewise displacement exceeds MM millimetres (default 0.5)"},
    },
    "folwyn-report study/filelist.txt study/report.html --tsv study/report.tsv",
    "0 the report was written, 1 a usage error, 2 the file list cannot be read, 3 an output "
    "cannot be written",
};

int reportCommand(int argc, char** argv) {
  std::string listPath;
  std::string htmlPath;
  std::string tsvPath;
  double threshold = kDefaultFdThresholdMm;
  // Options may come anywhere. The first two bare words are the list and the page, in that order.
  // A repeated --tsv or --fd-threshold keeps the last one.
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tsv") {
      if (i + 1 >= argc) return usageError("--tsv needs a file name");
      // The word after --tsv is taken as it stands, even one starting with '-'.
      tsvPath = argv[++i];
      if (!endsIn(tsvPath, ".tsv")) return usageError("the TSV file must end in .tsv");
    } else if (arg == "--fd-threshold") {
      if (i + 1 >= argc || !parseThreshold(argv[i + 1], threshold)) {
        return usageError("--fd-threshold needs a number of millimetres >= 0 (e.g. 0.5)");
      }
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (listPath.empty()) {
      listPath = arg;
    } else if (htmlPath.empty()) {
      htmlPath = arg;
    } else {
      return usageError("more than one output file given");
    }
  }
  if (listPath.empty() || htmlPath.empty()) return usageError("FILE_LIST and OUT.html are needed");
  if (!endsIn(htmlPath, ".html") && !endsIn(htmlPath, ".htm")) {
    return usageError("the page must end in .html");
  }
  // Checked before anything is read, so giving the list twice fails without touching any file.
  if (sameFile(listPath, htmlPath) ||
      (!tsvPath.empty() && (sameFile(listPath, tsvPath) || sameFile(htmlPath, tsvPath)))) {
    return usageError("the file list, the page and the TSV file must be three files");
  }

  StudyReport study;
  std::string error;
  if (!readStudy(listPath, threshold, study, error)) {
    std::cerr << "folwyn-report: " << error << "; no report written\n";
    return kListStatus;
  }
  // The TSV is written first. If the page then fails, the TSV stays written and the status is
  // still 3.
  if (!tsvPath.empty() && !fileio::writeFileAtomically(tsvPath, reportTsv(study), error)) {
    std::cerr << "folwyn-report: " << error << "\n";
    return kOutputStatus;
  }
  if (!fileio::writeFileAtomically(htmlPath, reportHtml(study), error)) {
    std::cerr << "folwyn-report: " << error << "\n";
    return kOutputStatus;
  }
  // A group counts once however many problems it has.
  std::size_t withProblems = 0;
  for (const GroupReport& group : study.groups) {
    if (!group.problems.empty()) ++withProblems;
  }
  std::cout << "folwyn-report: report of " << study.groups.size()
            << " protocol group(s) written to " << htmlPath
            << (tsvPath.empty() ? "" : " and " + tsvPath) << " (" << withProblems
            << " with missing or damaged files)\n";
  return 0;
}

}  // namespace folwyn_tools
