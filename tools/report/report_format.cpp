/*
 * Turns a GroupReport's fields into the short texts shared by the HTML page and the TSV table.
 * Numbers are written locale-free through appendFixed and to_chars, and each FileState gets a
 * fixed word.
 */
#include "tools/report/report_format.h"

#include <charconv>
#include <ctime>
#include <utility>

#include "tools/preview/preview_xml.h"

namespace folwyn_tools {
namespace {

const char* stateText(FileState state) {
  switch (state) {
    case FileState::Read:
      return "found";
    case FileState::Damaged:
      return "damaged";
    case FileState::Missing:
      return "missing";
    case FileState::NotLooked:
      break;
  }
  // Returned after the switch, so any value outside the listed cases also reads as not looked for.
  return "not looked for";
}

}  // namespace

std::string fixedText(double value, int decimals) {
  std::string text;
  appendFixed(text, value, decimals);
  return text;
}

std::string volumesText(const GroupReport& group) {
  return group.run ? std::to_string(group.run->volumes) : std::string();
}

std::string repetitionTimeText(const GroupReport& group) {
  if (!group.run || !group.run->repetitionTimeKnown()) return "";
  char text[32];
  // to_chars without a format gives the shortest text that reads back to the same double, e.g.
  // 2000 as "2000".
  const auto result = std::to_chars(text, text + sizeof text, group.run->repetitionTimeMs);
  return std::string(text, result.ptr);
}

std::string designMatricesText(const GroupReport& group) {
  if (group.vtc.empty()) return "no VTC";
  std::string text = std::string("saved ") + stateText(group.designMatrixState);
  if (group.hasConfounds) text += std::string(", merged ") + stateText(group.mergedState);
  return text;
}

std::string predictorsText(const GroupReport& group) {
  if (!group.designMatrix) return "";
  std::string text = std::to_string(group.designMatrix->header.nrOfPredictors);
  if (group.merged) text += " / " + std::to_string(group.merged->header.nrOfPredictors);
  return text;
}

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // Starts empty so the date is defined even when strftime writes nothing. A null from localtime
  // or a zero from strftime both give an empty date.
  char text[16] = "";
  if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d", local) == 0) return "";
  return text;
}

std::string entitiesText(const GroupReport& group) {
  std::string text;
  for (const auto& [key, label] : {std::pair<const char*, const std::string&>{
                                       "sub-", group.entities.subject},
                                   {"ses-", group.entities.session},
                                   {"run-", group.entities.run}}) {
    // Empty labels are skipped, and a space goes only between present parts. For example, subject
    // 01 and run 2 give "sub-01 run-2".
    if (!label.empty()) text += (text.empty() ? "" : " ") + std::string(key) + label;
  }
  return text;
}

std::string pairText(const StrongestConfound& row) {
  // No pair without r, so a row whose series had no spread shows an empty cell.
  if (!row.r) return "";
  return row.task + " ~ " + row.confound;
}

}  // namespace folwyn_tools
