// The confound stage of one protocol group: picks the group's confound files and has them
// merged with the group's saved design matrix.
#pragma once

#include <span>
#include <string>

#include "batch/list_entry.h"

// What the confound stage came to for one group, for the run's closing lines.
struct ConfoundStageOutcome {
  bool hasConfounds = false;   // a motion, heart-rate or respiration entry follows the VTC
  bool merged = false;         // a merged design matrix was written
  bool longerThanRun = false;  // a merged file held more data points than the design matrix
};

// confoundEntries: the group's entries after its VTC (may be empty); sdmName: the design matrix
// just saved; applyZTransform: the run's answer. The last motion, heart-rate and respiration
// entry each count ("Adding %s for SDM..." is logged for every one, with its path; its form, RTC
// when ".rtc" occurs in the entry as written, else SDM, is the merge's to tell); entries of other
// kinds are passed over. All three kinds: mergeAllConfounds; some: mergeConfounds; none (or no
// name): "No confounds found for this protocol.". Never throws. Returns what the stage came to.
ConfoundStageOutcome runConfoundStage(std::span<const ListEntry> confoundEntries,
                                      const std::string& sdmName, bool applyZTransform);
