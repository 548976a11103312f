/*
 * Parses an events table into trial types of millisecond events. readEvents has parseTsv split the
 * text, and then an EventsParser finds the needed columns in the header and takes each row in
 * turn. For each row it reads the onset and duration exactly as picoseconds, subtracts the shift,
 * and rounds to milliseconds. It then drops or cuts events that lie before 0 and files each kept
 * event under its trial type in a map keyed by name. After the last row, each type's events are
 * stably sorted and moved out in the map's name order. The first bad row stops the read with a
 * "line N: ..." error and leaves the caller's EventsRead untouched.
 */
#include "tools/import/events_reader.h"

#include <algorithm>
#include <limits>
#include <map>

#include "hostfiles/protocol_file.h"
#include "tools/import/decimal_time.h"
#include "tools/import/text_table.h"

namespace folwyn_tools {
namespace {

constexpr std::string_view kMissing = "n/a";

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

class EventsParser {
 public:
  EventsParser(const TsvTable& table, const EventsOptions& options)
      : table_(table), options_(options) {}

  bool parse(EventsRead& events) {
    const TableRow& header = table_.header;
    onset_ = table_.column("onset");
    duration_ = table_.column("duration");
    type_ = table_.column("trial_type");
    // The weights column is looked up only when one is named; an empty name means no weights.
    weight_ = options_.weightsColumn.empty() ? kNoColumn : table_.column(options_.weightsColumn);
    if (onset_ == kNoColumn) return fail(header.line, "no column \"onset\"");
    if (duration_ == kNoColumn) return fail(header.line, "no column \"duration\"");
    if (!options_.weightsColumn.empty() && weight_ == kNoColumn) {
      return fail(header.line, "no column " + quoted(options_.weightsColumn) + " for the weights");
    }
    events.hasTrialTypes = type_ != kNoColumn;
    // std::less<> lets find take the row's string_view without building a string.
    std::map<std::string, TrialType, std::less<>> types;
    for (const TableRow& row : table_.rows) {
      ++events.rows;
      if (!takeRow(row, events, types)) return false;
    }
    if (!events.hasTrialTypes) {
      // The one condition of a file without trial types, even when it holds no row.
      TrialType& all = types[std::string(kEventsWithoutType)];
      all.name = kEventsWithoutType;
    }
    for (auto& [name, type] : types) {
      // stable_sort keeps rows of equal start and end in file order.
      std::stable_sort(type.events.begin(), type.events.end(), [](const Event& a, const Event& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
      });
      events.types.push_back(std::move(type));
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool fail(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
  }

  bool takeRow(const TableRow& row, EventsRead& events,
               std::map<std::string, TrialType, std::less<>>& types) {
    // Fewer fields than the header is an error; extra trailing fields are accepted.
    if (row.cells.size() < table_.header.cells.size()) {
      return fail(row.line, std::to_string(row.cells.size()) + " field(s) where the header has " +
                                std::to_string(table_.header.cells.size()));
    }
    std::int64_t onset = 0;
    if (!readTime(row, onset_, "onset", onset)) return false;
    const std::string_view durationText = row.cells[duration_];
    // An n/a duration skips parsing and later makes a 1 ms impulse. A duration of 0 is accepted.
    const bool durationMissing = durationText == kMissing;
    std::int64_t duration = 0;
    if (!durationMissing) {
      if (!readTime(row, duration_, "duration", duration)) return false;
      if (duration < 0) return fail(row.line, "a negative duration " + quoted(durationText));
    }

    std::string_view name = kEventsWithoutType;
    if (type_ != kNoColumn) {
      name = row.cells[type_];
      // The row is tallied and skipped before its weight is looked at. Its onset was already
      // checked above, and so was its duration unless n/a.
      if (name == kMissing) {
        events.withoutType.add(row.line);
        return true;
      }
      if (name.empty()) return fail(row.line, "an empty trial_type (write n/a for none)");
      const std::string problem = conditionNameProblem(name);
      if (!problem.empty()) return fail(row.line, "a trial_type of " + problem);
    }

    Event event;
    event.line = row.line;
    if (weight_ != kNoColumn) {
      const std::string_view text = row.cells[weight_];
      if (text == kMissing || !parseFiniteNumber(text, event.weight)) {
        return fail(row.line, "the weight " + quoted(text) + " (column " +
                                  quoted(options_.weightsColumn) + ") is no number");
      }
    }

    // Both times are at most kMaxPicoseconds in size and the shift is a run's length: no sum
    // overflows.
    const std::int64_t begin = onset - options_.shiftPicoseconds;
    // For example, an onset of 1.2 s with a duration of 0.5 s gives start 1200 and end 1700 - 1 =
    // 1699. With a duration of 0.0004 s the rounded end is 1200, then 1199, and max raises it to
    // 1200, a 1 ms impulse.
    std::int64_t start = roundToMilliseconds(begin);
    std::int64_t end = start;
    if (!durationMissing) end = std::max(start, roundToMilliseconds(begin + duration) - 1);
    // This is checked before start is cut, so an event wholly before 0 is dropped rather than
    // turned into an interval that ends below its start.
    if (end < 0) {
      events.endedBeforeZero.add(row.line);
      return true;
    }
    // For example, [-300, 200] becomes [0, 200].
    if (start < 0) {
      start = 0;
      events.cutAtZero.add(row.line);
    }
    // start never exceeds end here, so checking end alone keeps both casts in range.
    if (end > std::numeric_limits<std::int32_t>::max()) {
      return fail(row.line,
                  "the event ends after 2147483.647 s, beyond what a protocol in msec holds");
    }
    // This is tallied only once the event is kept.
    if (durationMissing) events.durationMissing.add(row.line);
    event.start = static_cast<std::int32_t>(start);
    event.end = static_cast<std::int32_t>(end);

    // The first row of a type sets firstLine, which buildProtocol's errors report.
    auto found = types.find(name);
    if (found == types.end()) {
      found = types.emplace(std::string(name), TrialType{}).first;
      found->second.name = name;
      found->second.firstLine = row.line;
    }
    found->second.events.push_back(event);
    return true;
  }

  bool readTime(const TableRow& row, std::size_t column, const char* what,
                std::int64_t& picoseconds) {
    const std::string_view text = row.cells[column];
    if (text == kMissing) return fail(row.line, std::string("the ") + what + " is n/a");
    switch (parseSeconds(text, picoseconds)) {
      case TimeParse::Read:
        return true;
      case TimeParse::TooLarge:
        return fail(row.line, std::string("the ") + what + " " + quoted(text) +
                                  " is beyond what a protocol in msec holds");
      // Falls out of the switch to the shared "no number" message.
      case TimeParse::NotANumber:
        break;
    }
    return fail(row.line, std::string("the ") + what + " " + quoted(text) + " is no number");
  }

  const TsvTable& table_;
  const EventsOptions& options_;
  std::size_t onset_ = kNoColumn;
  std::size_t duration_ = kNoColumn;
  std::size_t type_ = kNoColumn;
  std::size_t weight_ = kNoColumn;
  std::string error_;
};

}  // namespace

// Length is counted in bytes. Bytes below 0x20 and 0x7F are refused, while bytes of 0x80 and above
// pass.
std::string conditionNameProblem(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.size() > hostfiles::kMaxConditionNameLength) {
    return "a name longer than a condition's (" +
           std::to_string(hostfiles::kMaxConditionNameLength) + " bytes)";
  }
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "a name holding a control character";
  }
  return {};
}

bool readEvents(std::string_view text, const EventsOptions& options, EventsRead& events,
                std::string& error) {
  TsvTable table;
  if (!parseTsv(text, table, error)) return false;
  // A local EventsRead is filled and moved into events only on success.
  EventsRead read;
  EventsParser parser(table, options);
  if (!parser.parse(read)) {
    error = parser.error();
    return false;
  }
  events = std::move(read);
  return true;
}

}  // namespace folwyn_tools
