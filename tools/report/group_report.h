// What the report tells of one protocol group: which design matrices were found, the motion
// figures of its motion file and how its task predictors correlate with its confounds. Every
// file is read by the plug-in's own readers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/file_list.h"
#include "hostfiles/vtc_file.h"
#include "tools/report/bids_entities.h"
#include "tools/preview/preview_matrix.h"
#include "tools/report/correlation.h"
#include "tools/report/framewise_displacement.h"

namespace folwyn_tools {

// What became of a file the report looks for.
enum class FileState {
  NotLooked,  // nothing to look for (no VTC; no confounds for a merged design matrix)
  Missing,    // no such file
  Damaged,    // the plug-in's reader refused it
  Read,       // read whole
};

// The motion file of a group (its last motion entry, the one the plug-in merges).
struct MotionReport {
  std::string written;  // the entry as the list holds it
  bool read = false;    // the motion reader read it whole
  std::vector<double> fd;
  FdFigures figures;
};

struct GroupReport {
  std::size_t number = 0;  // 1 for the list's first protocol group
  std::string protocol;    // the protocol entry as written
  std::string vtc;         // the VTC entry as written; empty when none follows the protocol
  BidsEntities entities;   // subject, session and run from the protocol's path, then the VTC's
  std::optional<hostfiles::VtcHeader> run;  // the VTC's header, when its reader took it
  std::string designMatrixPath;  // where the saved design matrix is looked for; empty without VTC
  FileState designMatrixState = FileState::NotLooked;
  std::optional<PreviewMatrix> designMatrix;  // read whole by the plug-in's reader
  bool hasConfounds = false;  // a motion, heart-rate or respiration entry follows the VTC
  std::string mergedPath;     // the merged design matrix taken; empty when none was found
  FileState mergedState = FileState::NotLooked;
  std::optional<PreviewMatrix> merged;  // read whole by the plug-in's reader
  std::optional<MotionReport> motion;   // present when the group lists a motion file
  bool correlated = false;  // a design matrix and at least one confound file could be read
  std::vector<StrongestConfound> correlations;  // one per task predictor
  std::vector<std::string> notes;     // what the reader should know, e.g. which merged file
  std::vector<std::string> problems;  // each missing or damaged file with the reason

  // The volumes of the run, from its VTC's header (0 when the header could not be read).
  int volumes() const;
  // The volumes over which framewise displacement and r are taken: the run's, or, when its VTC
  // cannot be read, the saved design matrix's rows (0 when neither is known).
  int seriesLength() const;
  // The row of correlations whose |r| is largest, if any has an r.
  const StrongestConfound* strongest() const;
};

// Reads the files of group of entries: the header of its VTC (the run's volumes and repetition
// time, read as the stand-in host reads it; never its data); the saved design matrix and, when
// the group lists confounds, the merged one (pickMergedFile), each read as the plug-in reads a
// design matrix; the last motion file with the motion reader (raw values) and its framewise
// displacement against thresholdMm; the last heart-rate and respiration files with their reader.
// The form of a confound file is that the plug-in gives it: RTC when ".rtc" occurs in the entry
// as written. Task predictors are the saved design matrix's predictors but the constant;
// confound predictors are the six motion estimates and every heart-rate and respiration
// predictor but a constant. Framewise displacement and r are taken over seriesLength() volumes:
// a longer confound file gives its first rows, as the merge takes them; a shorter one is not
// correlated. A saved design matrix whose rows differ from the run's volumes and a motion file
// longer than the run (its figures taken over the run's volumes only) are problems. Never
// throws for a file's content: a file that is missing or damaged adds a problem with the
// reader's reason and the rest goes on.
GroupReport readGroup(const std::vector<ListEntry>& entries, const ProtocolGroup& group,
                      std::size_t number, double thresholdMm);

}  // namespace folwyn_tools
