// Reading, z-transforming and merging the confound files of one design matrix.
#pragma once

#include <string>

// What one merge came to, for the run's closing lines.
struct MergeOutcome {
  bool written = false;        // the merged design matrix was written
  bool longerThanRun = false;  // and a merged file held more data points than its rows
};

// The forms of a merge's files when they are not told by their paths: the form of a list entry
// comes from the entry as written, not from the folder that a relative entry is read from.
struct ConfoundForms {
  bool motionRtc = false;
  bool heartRateRtc = false;
  bool respirationRtc = false;
};

// Reads the selected kinds (motion, heart rate, respiration: in this order, whatever the order of
// the flags' files) from their paths, NUL-terminated narrow strings (a path whose flag is clear
// is not looked at and may be null). Without forms, a path that contains ".rtc" is read in the
// RTC form, any other in the SDM form; with forms, each file is read in the form given. When any
// selected file did not open or is damaged, logs "Confound file(s) could not be read: no merged
// design matrix written." and writes nothing. Otherwise, on zTransform, logs "z-transform
// predictor..." and standardises the sets, then has writeMergedDesignMatrix merge them into
// sdmPath's design matrix. Once the merged design matrix is written, logs for each merged file
// longer than the design matrix (motion, heart rate, respiration) "Warning: %s holds %d data points
// for a design matrix of %d: only the first %d were merged.": a longer file most likely belongs to
// another run. Releases the sets; never throws. Returns the writer's output name; empty when the
// writer was not called. outcome, when not null, receives what the merge came to. forms is read
// during the call only.
std::string mergeConfounds(const std::string& sdmPath, const char* motionPath,
                           const char* heartRatePath, const char* respirationPath, bool zTransform,
                           bool useMotion, bool useHeartRate, bool useRespiration,
                           MergeOutcome* outcome = nullptr, const ConfoundForms* forms = nullptr);

// The same for all three kinds, merged by writeMergedDesignMatrixAll (which takes only files of
// exactly the design matrix's data points, so none is longer).
std::string mergeAllConfounds(const std::string& sdmPath, const char* motionPath,
                              const char* heartRatePath, const char* respirationPath,
                              bool zTransform, MergeOutcome* outcome = nullptr,
                              const ConfoundForms* forms = nullptr);
