/*
 * makeBoxcar turns each interval into a half-open span of millisecond samples, drops empty spans,
 * then sorts and merges the rest. sampleBoxcar checks the sample at which each volume is acquired
 * against the spans.
 */
#include "host/boxcar.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

std::int64_t sampleAt(double ms) {
  // llround rounds halves away from zero; with a 1 ms step the sample is the time in ms, rounded.
  return std::llround(ms / kFineStepMs);
}

}  // namespace

FineBoxcar makeBoxcar(const hostfiles::Condition& condition, hostfiles::TimeUnit unit,
                      double repetitionTimeMs, double value) {
  FineBoxcar boxcar;
  boxcar.value = value;
  boxcar.repetitionTimeMs = repetitionTimeMs;
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  // Only as many intervals as the shorter of starts and ends.
  for (std::size_t i = 0; i < condition.starts.size() && i < condition.ends.size(); ++i) {
    double start = condition.starts[i];
    double end = condition.ends[i];
    std::pair<std::int64_t, std::int64_t> span =
        unit == hostfiles::TimeUnit::Volumes ? std::pair{sampleAt((start - 1.0) * repetitionTimeMs),
                                                         sampleAt(end * repetitionTimeMs)}
                                             : std::pair{sampleAt(start), sampleAt(end + 1.0)};
    // Reversed or zero-length intervals are dropped.
    if (span.first < span.second) spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end());
  for (const auto& span : spans) {
    // The test is <= so touching spans merge as well: [0,10) and [10,20) become [0,20).
    if (!boxcar.on.empty() && span.first <= boxcar.on.back().second) {
      boxcar.on.back().second = std::max(boxcar.on.back().second, span.second);
    } else {
      boxcar.on.push_back(span);
    }
  }
  return boxcar;
}

std::int64_t volumeSample(std::size_t volume, double repetitionTimeMs) {
  return sampleAt(static_cast<double>(volume) * repetitionTimeMs);
}

void sampleBoxcar(const FineBoxcar& boxcar, std::span<float> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::int64_t sample = volumeSample(i, boxcar.repetitionTimeMs);
    bool on = std::any_of(boxcar.on.begin(), boxcar.on.end(), [sample](const auto& span) {
      // With TR 2000 and span [4000, 8000), volumes 2 and 3 (samples 4000 and 6000) are on, and
      // volume 4 at 8000 is off.
      return span.first <= sample && sample < span.second;
    });
    values[i] = on ? static_cast<float>(boxcar.value) : 0.0f;
  }
}

}  // namespace standin
