// The four confound readers of the plug-in behind one choice, for tests that run a table of files
// through each of them.
#pragma once

#include <string>

#include "confounds/confound_readers.h"

enum class ConfoundReaderChoice { MotionSdm, MotionRtc, PredictorsSdm, PredictorsRtc };

// Reads path with the reader chosen; heart-rate and respiration files as heart rate.
inline ConfoundSet readWithChoice(ConfoundReaderChoice reader, const std::string& path) {
  switch (reader) {
    case ConfoundReaderChoice::MotionSdm:
      return readMotionSdm(path.c_str());
    case ConfoundReaderChoice::MotionRtc:
      return readMotionRtc(path.c_str());
    case ConfoundReaderChoice::PredictorsSdm:
      return readConfoundSdm(path.c_str(), ConfoundKind::HeartRate);
    case ConfoundReaderChoice::PredictorsRtc:
      return readConfoundRtc(path.c_str(), ConfoundKind::HeartRate);
  }
  return ConfoundSet();
}
