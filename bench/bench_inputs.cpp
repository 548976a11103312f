/*
 * Makes each benchmark input at most once per run and keeps it for later calls: the bench_data
 * writers put files in one scratch folder, and two maps hold what was made, the paths keyed by a
 * kind number and row count, the merged sets by row count. Kind numbers 0 to 4 are the
 * ConfoundFile values, 100 the design matrix and 300 the file list, so no two kinds share a key.
 * mergeSets goes through confoundFile, so it may write motion and heart-rate files too.
 */
#include "bench/bench_inputs.h"

#include <stdexcept>

#include "confounds/confound_readers.h"
#include "confounds/z_transform.h"

namespace bench {
namespace {

// Seeds differ by kind and size, so each file has its own values yet the same ones every run: kind
// 2 at 1000 rows gives 2 * 7919 + 1000 = 16838.
std::uint32_t seedOf(int kind, std::int64_t rows) {
  return static_cast<std::uint32_t>(kind * 7919 + rows);
}

}  // namespace

BenchInputs& inputs() {
  // Built on the first call; its scratch folder, with every file in it, is removed at program
  // exit.
  static BenchInputs instance;
  return instance;
}

const std::string& BenchInputs::confoundFile(ConfoundFile kind, std::int64_t rows) {
  const auto key = std::make_pair(static_cast<int>(kind), rows);
  auto found = files_.find(key);
  if (found != files_.end()) return found->second;
  // Indexed by the ConfoundFile value, so the names must stay in the enum's order.
  const char* names[] = {"run_3DMC.sdm", "run_3DMC.rtc", "run_HR.sdm", "run_HR.rtc",
                         "run_host_3DMC.sdm"};
  std::string path = folder_.file(std::to_string(rows) + "_" + names[static_cast<int>(kind)]);
  const std::uint32_t seed = seedOf(static_cast<int>(kind), rows);
  switch (kind) {
    case ConfoundFile::MotionSdm:
      writeMotionFile(path, Form::Sdm, rows, seed);
      break;
    case ConfoundFile::MotionRtc:
      writeMotionFile(path, Form::Rtc, rows, seed);
      break;
    case ConfoundFile::HeartRateSdm:
      writeHeartRateFile(path, Form::Sdm, rows, seed);
      break;
    case ConfoundFile::HeartRateRtc:
      writeHeartRateFile(path, Form::Rtc, rows, seed);
      break;
    case ConfoundFile::MotionSdmHost:
      writeMotionFileInHostLayout(path, rows, seed);
      break;
  }
  // References into a std::map stay valid as later entries are added, so callers may keep the
  // returned path.
  return files_.emplace(key, std::move(path)).first->second;
}

const std::string& BenchInputs::designMatrix(std::int64_t rows) {
  const auto key = std::make_pair(100, rows);
  auto found = files_.find(key);
  if (found != files_.end()) return found->second;
  std::string path = folder_.file(std::to_string(rows) + "_task.sdm");
  writeDesignMatrix(path, kDesignPredictors, rows, seedOf(100, rows));
  return files_.emplace(key, std::move(path)).first->second;
}

const MergeSets& BenchInputs::mergeSets(std::int64_t rows) {
  auto found = sets_.find(rows);
  if (found != sets_.end()) return *found->second;
  auto sets = std::make_unique<MergeSets>();
  const std::string respirationPath = folder_.file(std::to_string(rows) + "_run_RVT.sdm");
  // The respiration file has no entry in files_; it is written here each time the sets of these
  // rows are made.
  writeRespirationFile(respirationPath, rows, seedOf(200, rows));
  sets->motion = readMotionSdm(confoundFile(ConfoundFile::MotionSdm, rows).c_str());
  sets->heartRate = readConfoundRtc(confoundFile(ConfoundFile::HeartRateRtc, rows).c_str(),
                                    ConfoundKind::HeartRate);
  sets->respiration = readConfoundSdm(respirationPath.c_str(), ConfoundKind::Respiration);
  for (const ConfoundSet* set : {&sets->motion, &sets->heartRate, &sets->respiration}) {
    // A failed read throws before the sets are stored, so a later call for these rows makes them
    // again.
    if (!set->readOk || set->nrOfDataPoints != rows) {
      throw std::runtime_error("a confound file of the benchmark did not read back");
    }
  }
  zTransformMotion(sets->motion);
  zTransformConfounds(sets->heartRate);
  zTransformConfounds(sets->respiration);
  return *sets_.emplace(rows, std::move(sets)).first->second;
}

const std::string& BenchInputs::fileList(int entries) {
  const auto key = std::make_pair(300, static_cast<std::int64_t>(entries));
  auto found = files_.find(key);
  if (found != files_.end()) return found->second;
  std::string path = folder_.file("filelist_" + std::to_string(entries) + ".txt");
  // Entries that are not a multiple of four are cut down: 10 entries give 2 groups, 8 entries,
  // stored under the key of 10.
  writeFileList(path, entries / 4);
  return files_.emplace(key, std::move(path)).first->second;
}

}  // namespace bench
