#include "confounds/confound_stage.h"

#include <algorithm>

#include "confounds/confound_merge.h"
#include "plugin/host_services.h"

namespace {

// The path of the last entry of one kind, if the group has one, and its form: RTC when ".rtc"
// occurs in the entry as written (the folder it is read from never decides).
struct PickedFile {
  bool present = false;
  bool rtcForm = false;
  std::string path;

  void take(const ListEntry& entry) {
    present = true;
    path = entry.path;
    rtcForm = entry.written.find(".rtc") != std::string::npos;
    logFormatted<kPathLineSize>("Adding %s for SDM...", {path.c_str()});
  }
};

}  // namespace

ConfoundStageOutcome runConfoundStage(std::span<const ListEntry> confoundEntries,
                                      const std::string& sdmName, bool applyZTransform) {
  ConfoundStageOutcome outcome;
  // Known before anything can fail, so that a group whose merge stops on an error still counts.
  outcome.hasConfounds =
      std::any_of(confoundEntries.begin(), confoundEntries.end(), [](const ListEntry& entry) {
        return entry.kind == MotionEntry || entry.kind == HeartRateEntry ||
               entry.kind == RespirationEntry;
      });
  try {
    if (confoundEntries.empty() || sdmName.empty()) {
      logText("No confounds found for this protocol.");
      return outcome;
    }
    PickedFile motion;
    PickedFile heartRate;
    PickedFile respiration;
    for (const ListEntry& entry : confoundEntries) {
      switch (entry.kind) {
        case MotionEntry:
          motion.take(entry);
          break;
        case HeartRateEntry:
          heartRate.take(entry);
          break;
        case RespirationEntry:
          respiration.take(entry);
          break;
        default:
          break;
      }
    }
    MergeOutcome merge;
    const ConfoundForms forms{motion.rtcForm, heartRate.rtcForm, respiration.rtcForm};
    if (motion.present && heartRate.present && respiration.present) {
      mergeAllConfounds(sdmName, motion.path.c_str(), heartRate.path.c_str(),
                        respiration.path.c_str(), applyZTransform, &merge, &forms);
    } else if (outcome.hasConfounds) {
      mergeConfounds(sdmName, motion.path.c_str(), heartRate.path.c_str(), respiration.path.c_str(),
                     applyZTransform, motion.present, heartRate.present, respiration.present,
                     &merge, &forms);
    } else {
      logText("No confounds found for this protocol.");
    }
    outcome.merged = merge.written;
    outcome.longerThanRun = merge.longerThanRun;
  } catch (...) {
    // Only storage for a path can fail here; the group goes on without a merge.
    logText(
        "Error while converting PRT to SDM with any of 3DMC, heart rate and respiration files.");
  }
  return outcome;
}
