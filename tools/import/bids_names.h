// The parts of a BIDS file name: entities "key-label" joined by "_", then a suffix and an
// extension, as in "sub-01_ses-2_task-faces_run-1_events.tsv".
#pragma once

#include <string>
#include <string_view>

namespace folwyn_tools {

// The label of the entity key ("task" gives "faces" above), or empty when the name holds none.
std::string bidsEntity(std::string_view fileName, std::string_view key);

// The name of an events file without "_events.tsv" ("sub-01_ses-2_task-faces_run-1" above); a
// name of another ending without its extension.
std::string eventsStem(std::string_view fileName);

// The experiment name of a run's protocol: its task label, else the file name's stem; without
// control characters or blanks at either end, and no longer than a protocol's experiment name.
std::string experimentNameOf(std::string_view fileName);

}  // namespace folwyn_tools
