// A run's events file (BIDS "*_events.tsv") read into events in milliseconds, by trial type.
//
// The file is tab-separated with a header line; the columns "onset" and "duration" (seconds, in
// decimal or exponent form) are needed, "trial_type" is optional and any other column is read
// only when named as the weights column; "n/a" stands for a missing value; rows may come in any
// order.
//
// An event of onset o and duration d becomes the interval from round(1000 o) to
// round(1000 (o + d)) - 1 ms, both included (the last millisecond inside the event, as the host
// reads intervals in msec); rounding takes halves away from zero and is exact on the decimal
// text. A duration of 0 (or one shorter than half a millisecond), or "n/a", makes a 1 ms interval
// (an impulse). An event that starts before 0 is cut at 0; one that ends before 0 is left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folwyn_tools {

// The condition name of every event of a file without a trial_type column.
inline constexpr std::string_view kEventsWithoutType = "events";

struct Event {
  std::int32_t start = 0;  // ms, counted from 0
  std::int32_t end = 0;    // ms, the last millisecond inside the event; never below start
  double weight = 1.0;     // the weights column's value; 1 without one
  int line = 0;            // the row of the file it comes from
};

struct TrialType {
  std::string name;
  int firstLine = 0;          // the first row of this trial type
  std::vector<Event> events;  // by start, then end; rows of equal times in file order
};

// How many rows something happened to, and the first of them in the file.
struct RowTally {
  int count = 0;
  int firstLine = 0;

  void add(int line) {
    if (count++ == 0 || line < firstLine) firstLine = line;
  }
};

struct EventsRead {
  bool hasTrialTypes = false;    // the file has a trial_type column
  int rows = 0;                  // data rows of the file
  std::vector<TrialType> types;  // by name in byte order; without the column one, "events"
  RowTally withoutType;          // left out: trial_type n/a
  RowTally endedBeforeZero;      // left out: the event ends before 0
  RowTally cutAtZero;            // changed: the event starts before 0 and was cut there
  RowTally durationMissing;      // changed: duration n/a, taken as an impulse
};

struct EventsOptions {
  std::string weightsColumn;  // empty: no weights (every event 1)
  // Subtracted from every onset: the time of the first volume the run keeps, when volumes were
  // dropped from its start.
  std::int64_t shiftPicoseconds = 0;
};

// Why name cannot be a protocol's condition name (it is empty, longer than the host's record
// holds or holds a control character), as a clause; empty when it can.
std::string conditionNameProblem(std::string_view name);

// Reads the events text into events. False with error set to "line N: ..." (events unchanged)
// when: the text is no table (a NUL byte, no header line, a column named twice), the header
// lacks "onset", "duration" or the weights column, a row has fewer fields than the header, an
// onset is n/a or no number, a duration is no number or negative, a weight is n/a or no number,
// a trial type is empty, holds a control character or is longer than a protocol's condition
// name can be, or an event ends after 2,147,483.647 s (beyond a protocol in msec).
bool readEvents(std::string_view text, const EventsOptions& options, EventsRead& events,
                std::string& error);

}  // namespace folwyn_tools
