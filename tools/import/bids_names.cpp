/*
 * Splits BIDS file names into entity labels, stems and protocol experiment names. bidsEntity scans
 * the "_"-separated parts before the first full stop and returns the label of the first part
 * starting with the key and a hyphen; experimentNameOf builds on it and on eventsStem.
 */
#include "tools/import/bids_names.h"

#include <algorithm>

#include "hostfiles/protocol_file.h"

namespace folwyn_tools {
namespace {

constexpr std::string_view kEventsEnding = "_events.tsv";

}  // namespace

std::string bidsEntity(std::string_view fileName, std::string_view key) {
  // Entities end where the suffix and extension begin: at the first full stop.
  std::string_view rest = fileName.substr(0, fileName.find('.'));
  while (!rest.empty()) {
    const std::size_t underscore = rest.find('_');
    const std::string_view part = rest.substr(0, underscore);
    // For "sub-01_task-faces_run-1_events.tsv" and key "task", the part "task-faces" gives
    // "faces"; a bare "task-" gives an empty label.
    if (part.size() > key.size() && part.substr(0, key.size()) == key && part[key.size()] == '-') {
      return std::string(part.substr(key.size() + 1));
    }
    if (underscore == std::string_view::npos) break;
    rest.remove_prefix(underscore + 1);
  }
  return {};
}

std::string eventsStem(std::string_view fileName) {
  if (fileName.size() > kEventsEnding.size() &&
      fileName.substr(fileName.size() - kEventsEnding.size()) == kEventsEnding) {
    return std::string(fileName.substr(0, fileName.size() - kEventsEnding.size()));
  }
  // Without a full stop, rfind gives npos and the whole name is kept.
  return std::string(fileName.substr(0, fileName.rfind('.')));
}

std::string experimentNameOf(std::string_view fileName) {
  const std::string task = bidsEntity(fileName, "task");
  // A protocol's experiment name is one line of limited length without blanks at either end.
  std::string name;
  for (char c : task.empty() ? eventsStem(fileName) : task) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) name += c;
  }
  // The name is cut to the maximum length before blanks are trimmed, so trimming can only shorten
  // it further.
  name.resize(std::min(name.size(), hostfiles::kMaxExperimentNameLength));
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace folwyn_tools
