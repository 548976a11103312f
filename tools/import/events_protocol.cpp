/*
 * Turns the events read from one file into a host protocol in msec, and produces the summary and
 * warning lines a user sees about it. buildProtocol first checks every trial type against the plan
 * and only then fills a fresh RunProtocol. Rest comes first, built by restIntervals from the gaps
 * between all events up to the run's end. Each planned condition follows with its trial type's
 * events and a palette colour chosen by position. The caller's run is replaced only on success.
 * protocolSummary and protocolWarnings read the reader's tallies and the pastRunEnd tally that
 * buildProtocol adds, and secondsText formats the ends shown in the summary.
 */
#include "tools/import/events_protocol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace folwyn_tools {
namespace {

// Ten colours, which conditionColor cycles through by position.
constexpr std::array<std::int32_t, 10> kPalette = {
    0xFF0000,  // red
    0x0078FF,  // blue
    0x00B400,  // green
    0xFF9600,  // orange
    0xA000FF,  // purple
    0x00C8C8,  // teal
    0xFF00A0,  // pink
    0x966400,  // brown
    0xE6E600,  // yellow
    0x005A00,  // dark green
};

// The display fields of the host's own protocols.
void setDisplayFields(hostfiles::Protocol& protocol) {
  protocol.backgroundColor = 0x000000;
  protocol.textColor = 0xFFFFCA;
  protocol.timeCourseColor = 0xFFFFFF;
  protocol.timeCourseThickness = 3;
  protocol.referenceColor = 0xC0C0C0;
  protocol.referenceThickness = 2;
}

// A linear search returning the first type of that name. It returns nullptr when this run has no
// such trial type, and callers treat that as a condition with no events.
const TrialType* findType(const EventsRead& events, std::string_view name) {
  for (const TrialType& type : events.types) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

// The time no event covers from 0 up to end (exclusive), as intervals of whole milliseconds.
std::vector<std::pair<std::int64_t, std::int64_t>> restIntervals(const EventsRead& events,
                                                                 std::int64_t end) {
  // Events of every type are pooled, because Rest is the time that no event of any type covers.
  std::vector<std::pair<std::int64_t, std::int64_t>> covered;
  for (const TrialType& type : events.types) {
    for (const Event& event : type.events) covered.emplace_back(event.start, event.end);
  }
  // Sorting by start, then end, lets one pass merge overlapping and touching intervals.
  std::sort(covered.begin(), covered.end());
  std::vector<std::pair<std::int64_t, std::int64_t>> rest;
  std::int64_t free = 0;  // the first millisecond not yet covered nor given to Rest
  // Example with events [5,9] and [7,12] and end 20: Rest gets [0,4] and free becomes 10. The
  // second event raises free to 13. The last step adds [13,19]. An event starting exactly at free
  // leaves no gap.
  for (const auto& [start, last] : covered) {
    // The break is valid because the intervals are sorted. An event that starts before end but
    // runs past it pushes free beyond end, so no final interval follows.
    if (start >= end) break;
    if (start > free) rest.emplace_back(free, start - 1);
    free = std::max(free, last + 1);
  }
  if (free < end) rest.emplace_back(free, end - 1);
  return rest;
}

// Returns one past the latest last millisecond of any event, or 0 with no events. It is Rest's end
// when the run's length is unknown.
std::int64_t lastEventEnd(const EventsRead& events) {
  std::int64_t end = 0;
  for (const TrialType& type : events.types) {
    // Widening to int64 before adding 1 keeps an end of INT32_MAX from overflowing.
    for (const Event& event : type.events) end = std::max(end, std::int64_t{event.end} + 1);
  }
  return end;
}

std::string counted(int count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what);
}

}  // namespace

// Position 10 gets the first colour again, so colours depend only on order.
std::int32_t conditionColor(std::size_t position) {
  return kPalette[position % kPalette.size()];
}

bool buildProtocol(const EventsRead& events, const ProtocolPlan& plan, RunProtocol& run,
                   std::string& error) {
  // Validation runs before anything is built. Every trial type must be planned, but a planned
  // condition absent from this run is allowed. The error names the line where the trial type first
  // appears.
  for (const TrialType& type : events.types) {
    if (plan.rest && type.name == kRestName) {
      error = "line " + std::to_string(type.firstLine) +
              ": a trial type named \"Rest\", the name of the condition of the time between the "
              "events (give --no-rest, or rename the trial type)";
      return false;
    }
    if (std::find(plan.conditions.begin(), plan.conditions.end(), type.name) ==
        plan.conditions.end()) {
      error = "line " + std::to_string(type.firstLine) + ": the trial type \"" + type.name +
              "\" is not among the conditions given (--conditions)";
      return false;
    }
  }

  RunProtocol made;
  hostfiles::Protocol& protocol = made.protocol;
  // Only version 3 carries one weight per interval.
  protocol.fileVersion = plan.weights ? 3 : 2;
  protocol.timeUnit = hostfiles::TimeUnit::Milliseconds;
  protocol.experimentName = plan.experiment;
  setDisplayFields(protocol);
  protocol.weightsPerInterval = plan.weights ? 1 : 0;

  const std::int64_t lastEnd = lastEventEnd(events);
  if (plan.rest) {
    hostfiles::Condition rest;
    rest.name = kRestName;
    rest.color = kRestColor;
    // Rest runs to the run's end when it is known, and otherwise to the last event's end. Each
    // Rest interval gets weight 1 when weights are written.
    for (const auto& [start, end] : restIntervals(events, plan.runEndMs.value_or(lastEnd))) {
      rest.starts.push_back(static_cast<std::int32_t>(start));
      rest.ends.push_back(static_cast<std::int32_t>(end));
      if (plan.weights) rest.weights.push_back(1.0);
    }
    protocol.conditions.push_back(std::move(rest));
  }
  // position counts task conditions only, so a condition's colour is the same with or without
  // Rest.
  for (std::size_t position = 0; position < plan.conditions.size(); ++position) {
    hostfiles::Condition condition;
    condition.name = plan.conditions[position];
    condition.color = conditionColor(position);
    if (const TrialType* type = findType(events, condition.name)) {
      for (const Event& event : type->events) {
        condition.starts.push_back(event.start);
        condition.ends.push_back(event.end);
        if (plan.weights) condition.weights.push_back(event.weight);
        // end is the last millisecond inside the event, so reaching runEndMs means passing the
        // run. With a run of 300000 ms, an end of 299999 fits and 300000 does not.
        if (plan.runEndMs && event.end >= *plan.runEndMs) made.pastRunEnd.add(event.line);
      }
    }
    protocol.conditions.push_back(std::move(condition));
  }
  // This equals the run's end unless events reach past it.
  made.endMs = std::max(lastEnd, plan.runEndMs.value_or(0));
  // The caller's run is replaced only here, after everything is built.
  run = std::move(made);
  return true;
}

std::vector<std::string> unionOfTrialTypes(const std::vector<const EventsRead*>& runs) {
  std::vector<std::string> names;
  for (const EventsRead* events : runs) {
    for (const TrialType& type : events->types) names.push_back(type.name);
  }
  std::sort(names.begin(), names.end());
  // Sorting first makes unique remove every duplicate, not just adjacent ones.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string protocolSummary(const EventsRead& events, const ProtocolPlan& plan,
                            const RunProtocol& run) {
  std::string text = plan.rest ? "Rest, then " : "";
  text += std::to_string(plan.conditions.size()) + " condition(s):";
  for (std::size_t i = 0; i < plan.conditions.size(); ++i) {
    const TrialType* type = findType(events, plan.conditions[i]);
    // A listed condition absent from this run shows 0 events.
    text += (i == 0 ? " " : ", ") + plan.conditions[i] + " " +
            std::to_string(type ? type->events.size() : 0);
  }
  std::vector<std::string> leftOut, changed;
  if (events.withoutType.count > 0) {
    leftOut.push_back(counted(events.withoutType.count, "row(s) of trial_type n/a"));
  }
  if (events.endedBeforeZero.count > 0) {
    leftOut.push_back(counted(events.endedBeforeZero.count, "event(s) ending before 0 s"));
  }
  if (events.cutAtZero.count > 0) {
    changed.push_back(counted(events.cutAtZero.count, "event(s) cut at 0 s"));
  }
  if (events.durationMissing.count > 0) {
    changed.push_back(counted(events.durationMissing.count, "duration(s) n/a made 1 ms impulses"));
  }
  // An empty list reads "nothing", so both clauses always appear.
  const auto join = [](const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined.empty() ? std::string("nothing") : joined;
  };
  text += "; left out: " + join(leftOut) + "; changed: " + join(changed);
  text += "; ends at " + secondsText(run.endMs) + " s";
  if (plan.runEndMs) {
    // run.endMs is the larger of the last event's end and the run's end, so it differs from the
    // run's end only when events reach past it.
    text += run.endMs == *plan.runEndMs ? ", the run's end" : ", after the run's end";
  } else {
    text += ", the last event's end (the run's end unknown)";
  }
  return text;
}

std::vector<std::string> protocolWarnings(const EventsRead& events, const RunProtocol& run) {
  std::vector<std::string> warnings;
  // Tallies of zero add no line.
  const auto warn = [&warnings](const RowTally& tally, const std::string& what) {
    if (tally.count == 0) return;
    warnings.push_back(std::to_string(tally.count) + " " + what + " (first: line " +
                       std::to_string(tally.firstLine) + ")");
  };
  warn(events.withoutType, "row(s) of trial_type n/a left out");
  warn(events.endedBeforeZero, "event(s) ending before 0 s left out");
  warn(events.cutAtZero, "event(s) starting before 0 s cut at 0 s");
  warn(events.durationMissing, "event(s) of duration n/a taken as 1 ms impulses");
  warn(run.pastRunEnd,
       "event(s) ending after the run's end: the host loses what lies past it, and the events "
       "most likely belong to another run");
  return warnings;
}

std::string secondsText(std::int64_t milliseconds) {
  const bool negative = milliseconds < 0;
  // The magnitude is taken without negating INT64_MIN: -(m+1) always fits, and the +1 is done
  // unsigned. For example, -1500 gives 1500, which prints as "-1.5".
  const std::uint64_t size = negative ? static_cast<std::uint64_t>(-(milliseconds + 1)) + 1
                                      : static_cast<std::uint64_t>(milliseconds);
  std::string text = (negative ? "-" : "") + std::to_string(size / 1000);
  // Adding 1000 and dropping the first digit pads the remainder to three digits: 5 becomes "1005"
  // and then "005". Trailing zeros are then stripped, so 500 gives "5" and 0 gives no decimal
  // point.
  std::string fraction = std::to_string(1000 + size % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace folwyn_tools
