// Reading a file list of 10,000 entries, each resolved and classified, in bytes of list per
// second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "batch/file_list.h"
#include "bench/bench_inputs.h"
#include "bench/bench_registry.h"
#include "bench/ratio_report.h"

namespace bench {
namespace {

void fileListBenchmark(benchmark::State& state) {
  const auto entries = static_cast<int>(state.range(0));
  // Written on first use, before the timing loop, so only reading and classifying are timed.
  const std::string& path = inputs().fileList(entries);
  for (auto _ : state) {
    int declared = 0;
    std::vector<ListEntry> list;
    // A count other than entries means the list was not read whole; break leaves the loop right
    // after SkipWithError.
    if (!readFileList(path.c_str(), declared, list) || list.size() != std::size_t(entries)) {
      state.SkipWithError("the file list did not read back whole");
      break;
    }
    int kinds = 0;
    // Summing the kinds uses every classification, so DoNotOptimize keeps that work from being
    // dropped.
    for (const ListEntry& entry : list) kinds += entry.kind;
    benchmark::DoNotOptimize(kinds);
  }
  reportBytes(state, fileBytes(path));
}

}  // namespace

void registerFileListBenchmarks() {
  benchmark::RegisterBenchmark("FileList/readAndClassify", fileListBenchmark)
      ->Arg(10000)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
