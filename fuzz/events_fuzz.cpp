// Fuzz target of folwyn-import's events reader and of the protocol it makes. The first byte picks
// the options (a weights column "w", Rest, a run's end, a shift of dropped volumes); the rest is
// the events file. Whatever the text, the reader either refuses it naming a line and changes
// nothing, or gives events that a protocol holds: conditions by name, each a valid condition
// name, every event in whole milliseconds from 0 with its end not before its start, in time
// order, every data row accounted for. The protocol made from them with Rest covers no event,
// stays within the run, and the text written reads back as the very protocol.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "hostfiles/protocol_writer.h"
#include "tools/import/decimal_time.h"
#include "tools/import/events_protocol.h"
#include "tools/import/events_reader.h"

namespace {

using folwyn_tools::EventsRead;

void checkEvents(const EventsRead& events) {
  int kept = 0;
  for (std::size_t t = 0; t < events.types.size(); ++t) {
    const folwyn_tools::TrialType& type = events.types[t];
    fuzzCheck(t == 0 || events.types[t - 1].name < type.name, "trial types by name, once each");
    fuzzCheck(folwyn_tools::conditionNameProblem(type.name).empty(),
              "a trial type names a condition");
    for (std::size_t e = 0; e < type.events.size(); ++e) {
      const folwyn_tools::Event& event = type.events[e];
      fuzzCheck(event.start >= 0 && event.end >= event.start,
                "an event from 0, end not before start");
      fuzzCheck(std::isfinite(event.weight), "a finite weight");
      fuzzCheck(e == 0 || type.events[e - 1].start <= event.start, "events in time order");
    }
    kept += static_cast<int>(type.events.size());
  }
  fuzzCheck(kept + events.withoutType.count + events.endedBeforeZero.count == events.rows,
            "every row kept or counted as left out");
  fuzzCheck(events.hasTrialTypes || events.types.size() == 1, "one condition without trial types");
}

// Rest holds no millisecond of an event and nothing at or after the end.
void checkRest(const hostfiles::Condition& rest, const EventsRead& events, std::int64_t end) {
  std::vector<std::pair<std::int32_t, std::int32_t>> covered;
  for (const folwyn_tools::TrialType& type : events.types) {
    for (const folwyn_tools::Event& event : type.events)
      covered.emplace_back(event.start, event.end);
  }
  std::sort(covered.begin(), covered.end());
  std::size_t next = 0;  // the first event that may still meet a later Rest interval
  for (std::size_t i = 0; i < rest.starts.size(); ++i) {
    fuzzCheck(rest.starts[i] <= rest.ends[i] && rest.ends[i] < end, "Rest within the run");
    fuzzCheck(i == 0 || rest.ends[i - 1] < rest.starts[i], "Rest's intervals apart, in order");
    while (next < covered.size() && covered[next].second < rest.starts[i]) ++next;
    for (std::size_t e = next; e < covered.size() && covered[e].first <= rest.ends[i]; ++e) {
      fuzzCheck(covered[e].second < rest.starts[i], "Rest covers an event");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  folwyn_tools::EventsOptions options;
  if (choice & 1) options.weightsColumn = "w";
  if (choice & 2) options.shiftPicoseconds = 4 * folwyn_tools::kPicosecondsPerSecond;

  EventsRead events;
  events.rows = -7;
  std::string error;
  if (!folwyn_tools::readEvents(text, options, events, error)) {
    fuzzCheck(error.rfind("line ", 0) == 0, "a refusal names its line");
    fuzzCheck(events.rows == -7 && events.types.empty(), "a refused file changes nothing");
    return 0;
  }
  checkEvents(events);

  folwyn_tools::ProtocolPlan plan;
  plan.rest = (choice & 4) == 0;
  if (choice & 8) plan.runEndMs = 60000;
  plan.weights = !options.weightsColumn.empty();
  for (const folwyn_tools::TrialType& type : events.types) plan.conditions.push_back(type.name);
  folwyn_tools::RunProtocol run;
  if (!folwyn_tools::buildProtocol(events, plan, run, error)) {
    fuzzCheck(plan.rest && std::any_of(events.types.begin(), events.types.end(),
                                       [](const auto& type) { return type.name == "Rest"; }),
              "only a trial type named Rest stops a protocol");
    return 0;
  }
  const hostfiles::Protocol& protocol = run.protocol;
  fuzzCheck(protocol.conditions.size() == plan.conditions.size() + (plan.rest ? 1 : 0),
            "a condition per trial type, and Rest");
  if (plan.rest) checkRest(protocol.conditions[0], events, plan.runEndMs.value_or(run.endMs));

  hostfiles::Protocol again;
  fuzzCheck(hostfiles::parseProtocol(hostfiles::formatProtocol(protocol), again, error),
            "the protocol written does not read back");
  fuzzCheck(again == protocol, "the protocol reads back otherwise");
  return 0;
}
