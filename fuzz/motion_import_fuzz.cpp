// Fuzz target of folwyn-import's readers of motion estimates. The first byte picks the source
// (fmriprep, spm, fsl, afni, hcp); the rest is the file. Whatever the text, the reader either
// refuses it naming a line and changes nothing, or gives six columns of equal length of finite
// values; the motion file written from them is read by the plug-in's own motion reader as a sound
// file of as many rows, every value the one written to 6 significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "confounds/confound_readers.h"
#include "fuzz/fuzz_support.h"
#include "hostfiles/motion_file.h"
#include "tools/import/motion_sources.h"

namespace {

constexpr folwyn_tools::MotionSource kSources[] = {
    folwyn_tools::MotionSource::Fmriprep, folwyn_tools::MotionSource::Spm,
    folwyn_tools::MotionSource::Fsl, folwyn_tools::MotionSource::Afni,
    folwyn_tools::MotionSource::Hcp};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const folwyn_tools::MotionSource source = kSources[data[0] % 5];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  hostfiles::MotionColumns columns;
  columns[0] = {42.0f};
  std::string error;
  if (!folwyn_tools::readMotion(text, source, columns, error)) {
    fuzzCheck(error.rfind("line ", 0) == 0, "a refusal names its line");
    fuzzCheck(columns[0].size() == 1 && columns[0][0] == 42.0f && columns[1].empty(),
              "a refused file changes nothing");
    return 0;
  }
  const std::size_t rows = columns[0].size();
  for (const auto& column : columns) {
    fuzzCheck(column.size() == rows, "columns of one length");
    for (float value : column) fuzzCheck(std::isfinite(value), "a finite value");
  }

  installRecordingLog();
  const std::string path =
      FuzzFolder::instance().write("run_3DMC.sdm", hostfiles::formatMotionSdm(columns));
  ConfoundSet set = readMotionSdm(path.c_str());
  fuzzCheck(set.readOk && !set.moreAfterData, "the plug-in reads the motion file as sound");
  fuzzCheck(set.nrOfDataPoints == static_cast<std::int32_t>(rows), "the rows written");
  for (std::size_t c = 0; c < columns.size(); ++c) {
    fuzzCheck(set.motionColumns[c].size() == rows, "a column read whole");
    for (std::size_t r = 0; r < rows; ++r) {
      const double written = columns[c][r];
      const double read = set.motionColumns[c][r];
      fuzzCheck(std::fabs(read - written) <= 5e-6 * std::fabs(written) &&
                    (written == 0.0) == (read == 0.0),
                "a value read back as written to 6 significant digits");
    }
  }
  releaseConfoundSet(set);
  return 0;
}
