#include "confounds/confound_merge.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "confounds/confound_readers.h"
#include "confounds/confound_set.h"
#include "confounds/merged_writer.h"
#include "confounds/z_transform.h"
#include "plugin/host_services.h"

namespace {

// The form of a confound file by its path: RTC when ".rtc" occurs anywhere in it (case
// sensitive), SDM otherwise.
bool isRtcPath(const char* path) {
  return path != nullptr && std::strstr(path, ".rtc") != nullptr;
}

ConfoundForms formsOf(const char* motionPath, const char* heartRatePath,
                      const char* respirationPath, const ConfoundForms* forms) {
  if (forms != nullptr) return *forms;
  return ConfoundForms{isRtcPath(motionPath), isRtcPath(heartRatePath), isRtcPath(respirationPath)};
}

ConfoundSet readMotion(const char* path, bool rtcForm) {
  return rtcForm ? readMotionRtc(path) : readMotionSdm(path);
}

ConfoundSet readConfound(const char* path, bool rtcForm, ConfoundKind kind) {
  return rtcForm ? readConfoundRtc(path, kind) : readConfoundSdm(path, kind);
}

// The sets of one merge; a kind not selected has none.
struct MergeSets {
  std::optional<ConfoundSet> motion;
  std::optional<ConfoundSet> heartRate;
  std::optional<ConfoundSet> respiration;

  MergeSets(const char* motionPath, const char* heartRatePath, const char* respirationPath,
            bool useMotion, bool useHeartRate, bool useRespiration, const ConfoundForms& forms) {
    if (useMotion) motion = readMotion(motionPath, forms.motionRtc);
    if (useHeartRate) {
      heartRate = readConfound(heartRatePath, forms.heartRateRtc, ConfoundKind::HeartRate);
    }
    if (useRespiration) {
      respiration = readConfound(respirationPath, forms.respirationRtc, ConfoundKind::Respiration);
    }
  }
  ~MergeSets() {
    for (std::optional<ConfoundSet>* set : {&motion, &heartRate, &respiration}) {
      if (set->has_value()) releaseConfoundSet(**set);
    }
  }
  MergeSets(const MergeSets&) = delete;
  MergeSets& operator=(const MergeSets&) = delete;

  // True when every selected file opened and was read whole; logs the stop line otherwise: a
  // merge of a set that was not read would write a design matrix that silently lacks data.
  bool allSound() const {
    for (const std::optional<ConfoundSet>* set : {&motion, &heartRate, &respiration}) {
      if (set->has_value() && (!(*set)->fileOpened || !(*set)->readOk)) {
        logText("Confound file(s) could not be read: no merged design matrix written.");
        return false;
      }
    }
    return true;
  }

  void zTransform() {
    logText("z-transform predictor...");
    if (motion) zTransformMotion(*motion);
    if (heartRate) zTransformConfounds(*heartRate);
    if (respiration) zTransformConfounds(*respiration);
  }
};

const ConfoundSet* setOf(const std::optional<ConfoundSet>& set) {
  return set.has_value() ? &*set : nullptr;
}

// Room for the warning about a long file with the longest path, so that no path is cut.
constexpr std::size_t kLongerLineSize = kPathSize + 128;

// After a merge into a design matrix of rows data points: warns of each merged file that held
// more, in the order motion, heart rate, respiration. True when there was one.
bool warnOfLongerFiles(const MergeSets& sets, const char* const paths[3], std::int32_t rows) {
  bool longer = false;
  const std::optional<ConfoundSet>* all[] = {&sets.motion, &sets.heartRate, &sets.respiration};
  for (int k = 0; k < 3; ++k) {
    const std::optional<ConfoundSet>& set = *all[k];
    if (!set.has_value() || set->nrOfDataPoints <= rows) continue;
    logFormatted<kLongerLineSize>(
        "Warning: %s holds %d data points for a design matrix of %d: only the first %d were "
        "merged.",
        {paths[k], set->nrOfDataPoints, rows, rows});
    longer = true;
  }
  return longer;
}

// Hands what the writer came to on as the merge's outcome, with the warnings of long files.
void finishMerge(const MergeSets& sets, const char* const paths[3], const MergedWrite& write,
                 MergeOutcome* outcome) {
  MergeOutcome result;
  result.written = write.written;
  if (write.written) result.longerThanRun = warnOfLongerFiles(sets, paths, write.rows);
  if (outcome != nullptr) *outcome = result;
}

}  // namespace

std::string mergeConfounds(const std::string& sdmPath, const char* motionPath,
                           const char* heartRatePath, const char* respirationPath, bool zTransform,
                           bool useMotion, bool useHeartRate, bool useRespiration,
                           MergeOutcome* outcome, const ConfoundForms* forms) {
  if (outcome != nullptr) *outcome = MergeOutcome();
  try {
    MergeSets sets(motionPath, heartRatePath, respirationPath, useMotion, useHeartRate,
                   useRespiration, formsOf(motionPath, heartRatePath, respirationPath, forms));
    if (!sets.allSound()) return std::string();
    if (zTransform) sets.zTransform();
    MergedWrite write;
    std::string outputName = writeMergedDesignMatrix(
        sdmPath, setOf(sets.motion), setOf(sets.heartRate), setOf(sets.respiration), useMotion,
        useHeartRate, useRespiration, &write);
    const char* const paths[3] = {motionPath, heartRatePath, respirationPath};
    finishMerge(sets, paths, write, outcome);
    return outputName;
  } catch (...) {
    logText(
        "Error while converting PRT to SDM with any of 3DMC, heart rate and respiration files.");
  }
  return std::string();
}

std::string mergeAllConfounds(const std::string& sdmPath, const char* motionPath,
                              const char* heartRatePath, const char* respirationPath,
                              bool zTransform, MergeOutcome* outcome, const ConfoundForms* forms) {
  if (outcome != nullptr) *outcome = MergeOutcome();
  try {
    MergeSets sets(motionPath, heartRatePath, respirationPath, true, true, true,
                   formsOf(motionPath, heartRatePath, respirationPath, forms));
    if (!sets.allSound()) return std::string();
    if (zTransform) sets.zTransform();
    MergedWrite write;
    std::string outputName = writeMergedDesignMatrixAll(sdmPath, *sets.motion, *sets.heartRate,
                                                        *sets.respiration, &write);
    const char* const paths[3] = {motionPath, heartRatePath, respirationPath};
    finishMerge(sets, paths, write, outcome);
    return outputName;
  } catch (...) {
    logText("Error while converting PRT to SDM with 3DMC, heart rate and respiration files.");
  }
  return std::string();
}
