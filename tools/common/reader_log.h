// The log of the plug-in's readers while a tool reads a file. The readers log through the host
// function table (hostApi.nzLogText), which in a tool holds no host function: a reader that
// logs needs a sink installed first. For its lifetime an object of this class takes the lines
// that reach the table's log entry and restores the entry afterwards. Objects nest (the inner
// one takes the lines while it lives); one thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/host_api.h"

namespace folwyn_tools {

// The header values as a reader reported them in its header report, before it dropped a
// constant: the number of predictors counts the constant.
struct ReaderHeader {
  std::int32_t fileVersion = 0;
  std::int32_t nrOfPredictors = 0;
  std::int32_t nrOfDataPoints = 0;
  std::int32_t includesConstant = 0;  // RTC form: always 0
  std::int32_t firstConfound = 0;     // RTC form: always 1
};

class ReaderLog {
 public:
  ReaderLog();
  ~ReaderLog();
  ReaderLog(const ReaderLog&) = delete;
  ReaderLog& operator=(const ReaderLog&) = delete;

  // Every line logged since construction, in order.
  const std::vector<std::string>& lines() const { return lines_; }

  // The values of the last header report logged ("Fileversion: %i\nNr of Predictors: %i\nNr of
  // datapoints: %i\nIncludes constant: %i\nFirst confound: %i"). False when none was logged.
  bool headerReport(ReaderHeader& header) const;

 private:
  static int take(const char* text);

  HostFunction<int(const char*)> savedEntry_;
  ReaderLog* outer_;
  std::vector<std::string> lines_;
};

}  // namespace folwyn_tools
