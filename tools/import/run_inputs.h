// The inputs of one run as the import's commands read them, each error one clause that names the
// file (and the line): "PATH: line N: ...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostfiles/motion_file.h"
#include "tools/import/events_reader.h"
#include "tools/import/motion_sources.h"

namespace folwyn_tools {

// Reads the events file at path (readEvents). False with error "PATH: ..." when it cannot be read
// or is no events file.
bool readEventsFile(const std::string& path, const EventsOptions& options, EventsRead& events,
                    std::string& error);

// Reads the motion file at path from source (readMotion) and leaves out its first dropFirst
// rows. False with error "PATH: ..." when it cannot be read, is no file of that source, holds no
// rows, or no more rows than dropFirst.
bool readMotionFile(const std::string& path, MotionSource source, std::size_t dropFirst,
                    hostfiles::MotionColumns& columns, std::string& error);

// "R rows; largest translation T mm, largest rotation D deg": the sizes of the largest values
// (3 significant digits), so that a mistake of units shows at once.
std::string motionSummary(const hostfiles::MotionColumns& columns);

// A run's timing from its VTC header.
struct RunTiming {
  int volumes = 0;
  double repetitionTimeMs = 0.0;
  std::int64_t endMs = 0;  // volumes x TR, rounded to whole milliseconds
};

// Reads the header of the VTC at path (never its data). False with error "PATH: ..." when it
// cannot be read as a VTC, has no repetition time, or describes a run longer than a protocol in
// msec can hold.
bool readRunTiming(const std::string& path, RunTiming& timing, std::string& error);

// The picoseconds of dropFirst volumes of timing's run, the shift of a run's events when its
// first volumes were dropped. False with error set when that is longer than events can be
// shifted.
bool droppedTime(std::size_t dropFirst, const RunTiming& timing, std::int64_t& picoseconds,
                 std::string& error);

}  // namespace folwyn_tools
