/*
 * Reads a group's run, its VTC header and its protocol, into RunFacts and measures the protocol
 * against the run. readRunVtc and readRunProtocol each fill their part of the facts, or add a
 * problem saying why they could not. checkProtocolAgainstRun must come after both, and it says
 * nothing when either part is missing. runLine sums up the same facts in one line, writing
 * "unknown" for what could not be read.
 */
#include "tools/check/run_check.h"

#include <algorithm>
#include <charconv>

namespace folwyn_tools {
namespace {

// A number in its shortest form that reads back the same: 2000, 1500.5, 359.999.
template <typename Number>
std::string shortest(Number value) {
  // std::to_chars without a format gives the shortest text that reads back to the same value; 64
  // characters hold any double or int32.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Events are counted by their starts.
std::size_t eventCount(const hostfiles::Protocol& protocol) {
  std::size_t events = 0;
  for (const hostfiles::Condition& condition : protocol.conditions) {
    events += condition.starts.size();
  }
  return events;
}

// The largest end of any interval; none without events.
std::optional<std::int32_t> lastEnd(const hostfiles::Protocol& protocol) {
  // The first end seen seeds the maximum through value_or: ends {10, 30} and {20} give 30, and
  // conditions without any ends give none.
  std::optional<std::int32_t> last;
  for (const hostfiles::Condition& condition : protocol.conditions) {
    for (std::int32_t end : condition.ends) last = std::max(last.value_or(end), end);
  }
  return last;
}

bool inMsec(const hostfiles::Protocol& protocol) {
  return protocol.timeUnit == hostfiles::TimeUnit::Milliseconds;
}

// Where an interval that ends at end stops, as the protocol's unit tells it.
std::string endText(const hostfiles::Protocol& protocol, std::int32_t end) {
  // Milliseconds are shown as seconds, so 359999 becomes "359.999 s"; otherwise the end is a
  // volume number.
  return inMsec(protocol) ? shortest(end / 1000.0) + " s" : "volume " + std::to_string(end);
}

std::string trText(const hostfiles::VtcHeader& vtc) {
  return vtc.repetitionTimeKnown() ? shortest(vtc.repetitionTimeMs) + " ms" : "unknown";
}

}  // namespace

void readRunVtc(const ListEntry& vtc, RunFacts& facts, std::vector<Finding>& findings) {
  hostfiles::VtcHeaderRead read;
  std::string error;
  if (!hostfiles::readVtcHeader(vtc.path, read, error)) {
    findings.push_back({Severity::Problem, vtc.written, "cannot be read as a VTC: " + error});
    return;
  }
  // The header is kept even when the file is shorter or longer than it says, so the protocol is
  // still measured against it.
  facts.vtc = read.header;
  // A file short of its header's data is a problem; a file that is only longer gets a note.
  if (!read.complete()) {
    findings.push_back(
        {Severity::Problem, vtc.written, read.sizeClause() + ": the host cannot link it"});
  } else if (read.longer()) {
    findings.push_back({Severity::Note, vtc.written, read.sizeClause()});
  }
}

void readRunProtocol(const ListEntry& protocol, RunFacts& facts, std::vector<Finding>& findings) {
  hostfiles::Protocol read;
  std::string error;
  if (!hostfiles::readProtocolFile(protocol.path, read, error)) {
    findings.push_back(
        {Severity::Problem, protocol.written,
         "cannot be read as a protocol (" + error + "): the host would not take it up"});
    return;
  }
  facts.protocol = std::move(read);
}

void checkProtocolAgainstRun(const ListEntry& entry, const RunFacts& facts,
                             std::vector<Finding>& findings) {
  if (!facts.vtc || !facts.protocol) return;
  const hostfiles::VtcHeader& vtc = *facts.vtc;
  const hostfiles::Protocol& protocol = *facts.protocol;
  const std::string volumes = std::to_string(vtc.volumes) + " volumes";
  const std::optional<std::int32_t> last = lastEnd(protocol);
  // Events in msec cannot be placed without a TR, so the end check is skipped then; a protocol
  // without events skips it too.
  if (inMsec(protocol) && !vtc.repetitionTimeKnown()) {
    findings.push_back({Severity::Problem, entry.written,
                        "is in msec, but its VTC's header holds no repetition time: the host "
                        "cannot place its events in the run"});
  } else if (last) {
    // The run's end in the protocol's unit: 200 volumes of TR 2000 ms end at 400000 ms, and an
    // event ending at 410000 is reported as "up to 410 s, past the run's end at 400 s (200 volumes
    // of 2000 ms)". An end equal to the run's end passes.
    const double runEnd = inMsec(protocol) ? static_cast<double>(vtc.volumes) * vtc.repetitionTimeMs
                                           : static_cast<double>(vtc.volumes);
    if (*last > runEnd) {
      const std::string length = inMsec(protocol)
                                     ? "the run's end at " + shortest(runEnd / 1000.0) + " s (" +
                                           volumes + " of " + trText(vtc) + ")"
                                     : "the run's " + volumes;
      findings.push_back({Severity::Problem, entry.written,
                          "has events up to " + endText(protocol, *last) + ", past " + length +
                              ": events past the end are lost, and the protocol most likely "
                              "belongs to another run"});
    }
  }
  // Each condition without any start gets a note, whatever the end check above found.
  for (std::size_t c = 0; c < protocol.conditions.size(); ++c) {
    const hostfiles::Condition& condition = protocol.conditions[c];
    if (!condition.starts.empty()) continue;
    findings.push_back(
        {Severity::Note, entry.written,
         "has a condition without any event, \"" + condition.name + "\": its predictor is flat" +
             (c == 0 ? "; it is the first condition, which the run's answer \"skip the first "
                       "condition\" would drop anyway"
                     : "")});
  }
}

std::string runLine(const RunFacts& facts) {
  // Example: "run: 200 volumes, TR 2000 ms; protocol: 3 conditions (first: Rest), 42 events, ends
  // at 400 s".
  std::string line = "run: ";
  line += facts.vtc ? std::to_string(facts.vtc->volumes) + " volumes, TR " + trText(*facts.vtc)
                    : std::string("unknown");
  line += "; protocol: ";
  if (!facts.protocol) return line + "unknown";
  const hostfiles::Protocol& protocol = *facts.protocol;
  line += std::to_string(protocol.conditions.size()) + " conditions";
  if (!protocol.conditions.empty()) line += " (first: " + protocol.conditions.front().name + ")";
  line += ", " + std::to_string(eventCount(protocol)) + " events";
  const std::optional<std::int32_t> last = lastEnd(protocol);
  line += last ? ", ends at " + endText(protocol, *last) : std::string();
  return line;
}

}  // namespace folwyn_tools
