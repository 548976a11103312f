/*
 * Turns a StudyReport into tab-separated text: one header line, then one row per group in list
 * order. Each row starts with the group number written directly, and every later column is
 * appended through addField. Figures that are not known, such as motion without a read file or a
 * group with no strongest pair, become empty fields rather than zeros.
 */
#include "tools/report/report_tsv.h"

#include <cmath>

#include "tools/report/report_format.h"

namespace folwyn_tools {
namespace {

// Appends a tab and text as one field: a tab or line end inside it becomes a blank.
void addField(std::string& out, const std::string& text) {
  // The tab goes before the text, so each call adds exactly one column and a row never starts with
  // a tab.
  out += '\t';
  for (char c : text) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

std::string reportTsv(const StudyReport& study) {
  std::string out =
      "group\tprotocol\tvtc\tdesign_matrices\tvolumes\ttr_ms\tpredictors\tmerged_predictors\tmean_"
      "fd\t"
      "max_fd\tvolumes_above\tmax_abs_r\tmax_r_pair\tproblems\tsubject\tsession\trun\t"
      "folwyn_version\tdate\n";
  for (const GroupReport& group : study.groups) {
    out += std::to_string(group.number);
    addField(out, group.protocol);
    addField(out, group.vtc);
    addField(out, designMatricesText(group));
    addField(out, volumesText(group));
    addField(out, repetitionTimeText(group));
    addField(out, group.designMatrix ? std::to_string(group.designMatrix->header.nrOfPredictors)
                                     : std::string());
    addField(out,
             group.merged ? std::to_string(group.merged->header.nrOfPredictors) : std::string());
    // Motion figures count only when the motion file was actually read; otherwise all three FD
    // columns stay empty instead of showing a default FdFigures of zeros.
    const bool moved = group.motion && group.motion->read;
    const FdFigures figures = moved ? group.motion->figures : FdFigures{};
    addField(out, moved ? fixedText(figures.mean, 6) : std::string());
    addField(out, moved ? fixedText(figures.max, 6) : std::string());
    addField(out, moved ? std::to_string(figures.above) : std::string());
    const StrongestConfound* best = group.strongest();
    // The absolute value is written, so r = -0.7 and r = 0.7 both give the same field.
    addField(out, best != nullptr ? fixedText(std::fabs(*best->r), 6) : std::string());
    addField(out, best != nullptr ? pairText(*best) : std::string());
    std::string problems;
    for (const std::string& problem : group.problems) {
      // The separator goes only between entries, so ["a", "b"] gives "a; b" and no problems gives
      // an empty field.
      if (!problems.empty()) problems += "; ";
      problems += problem;
    }
    addField(out, problems);
    addField(out, group.entities.subject);
    addField(out, group.entities.session);
    addField(out, group.entities.run);
    // Study-wide values repeated in every row, so a single row still carries them.
    addField(out, study.version);
    addField(out, study.date);
    out += '\n';
  }
  return out;
}

}  // namespace folwyn_tools
