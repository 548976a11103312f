// A run's protocol in msec from its events: one condition per trial type in a fixed order, and
// before them, unless left out, "Rest": the time no event covers, from 0 to the run's end. The
// plug-in's usual answer "skip the first condition: yes" then skips exactly Rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostfiles/protocol_file.h"
#include "tools/import/events_reader.h"

namespace folwyn_tools {

inline constexpr std::string_view kRestName = "Rest";
inline constexpr std::int32_t kRestColor = 0x808080;  // grey

// The colour of the task condition at position (from 0, Rest not counted): clearly distinct
// colours in a fixed order, repeated after the last, so the same order gives the same colours
// in every run.
std::int32_t conditionColor(std::size_t position);

struct ProtocolPlan {
  std::string experiment;                // the protocol's experiment name
  std::vector<std::string> conditions;   // the task conditions in order, without Rest
  bool rest = true;                      // Rest first
  std::optional<std::int64_t> runEndMs;  // the run's length; none: Rest ends with the last event
  bool weights = false;                  // file version 3, one parametric weight per interval
};

// The protocol of a run, and what a user should know of it.
struct RunProtocol {
  hostfiles::Protocol protocol;
  std::int64_t endMs = 0;  // where the protocol ends (its last interval's end + 1 ms)
  RowTally pastRunEnd;     // events that end after the run's end
};

// The protocol of events by plan: file version 2 (3 with weights), msec, the experiment name,
// the display fields of the host's own protocols, Rest (grey, weight 1) unless plan.rest is
// false, then plan.conditions in their order, each with the events of its trial type (none when
// this run has none) and its colour by position. False with error set to "line N: ..." when a
// trial type is not among plan.conditions or Rest is planned and a trial type is named "Rest".
bool buildProtocol(const EventsRead& events, const ProtocolPlan& plan, RunProtocol& run,
                   std::string& error);

// The sorted union of the trial types of every one of runs, by name in byte order.
std::vector<std::string> unionOfTrialTypes(const std::vector<const EventsRead*>& runs);

// One line on a run's protocol: its conditions with their events, what was left out or changed,
// and where it ends ("ends at 300 s, the run's end").
std::string protocolSummary(const EventsRead& events, const ProtocolPlan& plan,
                            const RunProtocol& run);

// One line per thing a user should be warned of (rows left out, events changed, events past the
// run's end), each "N event(s) ... (first: line L)"; none when there is nothing.
std::vector<std::string> protocolWarnings(const EventsRead& events, const RunProtocol& run);

// Milliseconds as seconds, with no more decimals than needed: "300", "299.999", "0.5".
std::string secondsText(std::int64_t milliseconds);

}  // namespace folwyn_tools
