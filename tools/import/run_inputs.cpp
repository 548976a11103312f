/*
 * Reads a run's input files whole, up to a size cap, and hands their text to the events and motion
 * readers, putting the path before each of their errors. readMotionFile also removes the first
 * dropFirst rows. readRunTiming reads only a VTC header to get the volumes, the TR and the run's
 * end in milliseconds. droppedTime turns the dropped volumes into the picosecond shift for events.
 */
#include "tools/import/run_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "fileio/whole_file.h"
#include "hostfiles/vtc_file.h"
#include "tools/import/decimal_time.h"

namespace folwyn_tools {
namespace {

// The largest input read: an events file or a confounds table of thousands of volumes and
// columns is a few megabytes.
constexpr std::uint64_t kMaxInputBytes = std::uint64_t{256} << 20;

// Maps the outcome of readWholeFile to one clause that names the path; the message shows the cap
// in MiB, which is 256 here.
bool readInput(const std::string& path, std::string& text, std::string& error) {
  switch (fileio::readWholeFile(path, kMaxInputBytes, text)) {
    case fileio::WholeRead::Read:
      return true;
    case fileio::WholeRead::CannotOpen:
      error = path + ": cannot be opened";
      return false;
    case fileio::WholeRead::TooLarge:
      error = path + ": larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
      return false;
    // CannotRead, like any value outside the listed cases, falls through to the general message
    // below.
    case fileio::WholeRead::CannotRead:
      break;
  }
  error = path + ": cannot be read";
  return false;
}

// Three significant digits in the general form: 0.572958 gives "0.573" and 1234.5 gives
// "1.23e+03"; "?" only when to_chars fails.
std::string threeDigits(double value) {
  char digits[32];
  auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 3);
  return ec == std::errc() ? std::string(digits, end) : std::string("?");
}

}  // namespace

bool readEventsFile(const std::string& path, const EventsOptions& options, EventsRead& events,
                    std::string& error) {
  std::string text;
  if (!readInput(path, text, error)) return false;
  if (!readEvents(text, options, events, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool readMotionFile(const std::string& path, MotionSource source, std::size_t dropFirst,
                    hostfiles::MotionColumns& columns, std::string& error) {
  std::string text;
  if (!readInput(path, text, error)) return false;
  hostfiles::MotionColumns read;
  if (!readMotion(text, source, read, error)) {
    error = path + ": " + error;
    return false;
  }
  // addRow appends to all six columns for each row, so the length of the first column is the row
  // count.
  const std::size_t rows = read.front().size();
  if (rows == 0) {
    error = path + ": no rows of motion estimates";
    return false;
  }
  // At least one row must remain: 200 rows with dropFirst 5 leave 195, but 5 rows with dropFirst 5
  // fail.
  if (rows <= dropFirst) {
    error = path + ": " + std::to_string(rows) + " row(s), none left after dropping the first " +
            std::to_string(dropFirst);
    return false;
  }
  for (std::vector<float>& column : read) {
    column.erase(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(dropFirst));
  }
  columns = std::move(read);
  return true;
}

std::string motionSummary(const hostfiles::MotionColumns& columns) {
  float translation = 0.0f;
  float rotation = 0.0f;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (float value : columns[c]) {
      // Columns 0..2 feed the largest translation and 3..5 the largest rotation; both start at 0,
      // so columns of zeros report 0.
      float& largest = c < 3 ? translation : rotation;
      largest = std::max(largest, std::fabs(value));
    }
  }
  return std::to_string(columns.front().size()) + " rows; largest translation " +
         threeDigits(translation) + " mm, largest rotation " + threeDigits(rotation) + " deg";
}

bool readRunTiming(const std::string& path, RunTiming& timing, std::string& error) {
  hostfiles::VtcHeaderRead read;
  if (!hostfiles::readVtcHeader(path, read, error)) {
    error = path + ": " + error;
    return false;
  }
  if (!read.header.repetitionTimeKnown()) {
    error = path + ": the VTC's header holds no repetition time";
    return false;
  }
  const double tr = read.header.repetitionTimeMs;
  // Rounded to whole milliseconds: 300 volumes of TR 2000 give 600000, and the end must fit an
  // int32 for the protocol.
  const double end = std::round(read.header.volumes * tr);
  if (end > std::numeric_limits<std::int32_t>::max()) {
    error = path + ": a run of " + std::to_string(read.header.volumes) + " volumes of TR " +
            threeDigits(tr) + " ms, longer than a protocol in msec can hold";
    return false;
  }
  timing.volumes = read.header.volumes;
  timing.repetitionTimeMs = tr;
  timing.endMs = static_cast<std::int64_t>(end);
  return true;
}

bool droppedTime(std::size_t dropFirst, const RunTiming& timing, std::int64_t& picoseconds,
                 std::string& error) {
  const double milliseconds = static_cast<double>(dropFirst) * timing.repetitionTimeMs;
  const double limit = static_cast<double>(kMaxPicoseconds / kPicosecondsPerMillisecond);
  // Written negated so that a NaN fails too; the limit is the largest millisecond count that still
  // fits kMaxPicoseconds.
  if (!(milliseconds <= limit)) {
    error = "the first " + std::to_string(dropFirst) +
            " volumes last longer than events can be shifted";
    return false;
  }
  // Scaled only after the check, so the product stays within the picosecond limit; llround rounds
  // to the nearest picosecond.
  picoseconds = std::llround(milliseconds * static_cast<double>(kPicosecondsPerMillisecond));
  return true;
}

}  // namespace folwyn_tools
