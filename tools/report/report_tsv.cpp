#include "tools/report/report_tsv.h"

#include <cmath>

#include "tools/report/report_format.h"

namespace folwyn_tools {
namespace {

// text as one field: no tab or line end inside it.
std::string field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::string reportTsv(const StudyReport& study) {
  std::string out =
      "group\tprotocol\tvtc\tdesign_matrices\tvolumes\tpredictors\tmerged_predictors\tmean_fd\t"
      "max_fd\tvolumes_above\tmax_abs_r\tmax_r_pair\tproblems\n";
  for (const GroupReport& group : study.groups) {
    std::string line = std::to_string(group.number);
    line += "\t" + field(group.protocol) + "\t" + field(group.vtc);
    line += "\t" + designMatricesText(group);
    line += "\t" + (group.designMatrix ? std::to_string(group.volumes()) : std::string());
    line += "\t" + (group.designMatrix ? std::to_string(group.designMatrix->header.nrOfPredictors)
                                       : std::string());
    line +=
        "\t" + (group.merged ? std::to_string(group.merged->header.nrOfPredictors) : std::string());
    if (group.motion && group.motion->read) {
      const FdFigures& f = group.motion->figures;
      line +=
          "\t" + fixedText(f.mean, 6) + "\t" + fixedText(f.max, 6) + "\t" + std::to_string(f.above);
    } else {
      line += "\t\t\t";
    }
    const StrongestConfound* best = group.strongest();
    line += "\t" + (best != nullptr ? fixedText(std::fabs(*best->r), 6) : std::string());
    line += "\t" + (best != nullptr ? field(pairText(*best)) : std::string());
    std::string problems;
    for (const std::string& problem : group.problems) {
      if (!problems.empty()) problems += "; ";
      problems += problem;
    }
    out += line + "\t" + field(problems) + "\n";
  }
  return out;
}

}  // namespace folwyn_tools
