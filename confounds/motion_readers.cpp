#include <array>
#include <cstdint>
#include <vector>

#include "confounds/confound_items.h"
#include "confounds/confound_reader_frame.h"
#include "confounds/confound_readers.h"
#include "plugin/host_services.h"

namespace {

constexpr int kMotionColumns = 6;

// The colours of the six motion predictors when the file carries none (RTC form).
constexpr std::array<std::array<std::int32_t, 3>, kMotionColumns> kDefaultMotionColors = {{
    {255, 50, 50},
    {50, 255, 50},
    {50, 50, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
}};

// Passes over the six names, which stand in double quotes and may hold blanks, by counting
// quotes; whatever stands between the colours and the first name is passed over too.
void skipMotionNames(ItemScanner& scanner, ConfoundSet& set) {
  int quotes = 0;
  char c = 0;
  while (quotes < 2 * kMotionColumns) {
    if (!scanner.nextNonBlank(c)) {
      markStop(set, ReadPart::Names, quotes);
      throw DamagedFile();
    }
    if (c == '"') ++quotes;
  }
}

void readMotionBody(ItemScanner& scanner, ConfoundForm form, std::uintmax_t fileSize,
                    ConfoundSet& set) {
  if (form == ConfoundForm::Rtc) {
    logText("Adding colors...");
    set.motionColors = kDefaultMotionColors;
  } else {
    logText("Reading colors...");
  }
  // The file must hold the six estimates, and its rows must fit the file.
  if (set.nrOfPredictors != kMotionColumns) throw DamagedItem(ReadPart::Predictors, 0);
  if (set.nrOfDataPoints < 0) throw DamagedItem(ReadPart::DataPoints, 0);
  const std::int64_t colorItems = form == ConfoundForm::Sdm ? 3 * kMotionColumns : 0;
  requireItemsFit(std::int64_t{kMotionColumns} * set.nrOfDataPoints + colorItems + kMotionColumns,
                  fileSize);

  if (form == ConfoundForm::Sdm) {
    std::array<std::array<std::int32_t, 3>, kMotionColumns> colors{};
    markStop(set, ReadPart::Colours);
    for (auto& color : colors) {
      for (std::int32_t& component : color) {
        component = readIntegerItem(scanner);
        ++set.stop.item;
      }
    }
    set.motionColors = colors;
  }
  // The names start no earlier than the next token: a colour that runs into them is damage.
  markStop(set, ReadPart::Names);
  requireTokenEnd(scanner);
  skipMotionNames(scanner, set);

  const auto rows = static_cast<std::size_t>(set.nrOfDataPoints);
  std::array<std::vector<double>, kMotionColumns> columns;
  for (std::vector<double>& column : columns) column.resize(rows);
  logText("Reading motion estimates...");
  // The place of damage is taken only when there is damage, so that the loop does no more.
  std::size_t r = 0;
  std::vector<double>* column = columns.data();
  try {
    for (; r < rows; ++r) {
      for (column = columns.data(); column != columns.data() + kMotionColumns; ++column) {
        (*column)[r] = readNumberItem(scanner);
      }
    }
  } catch (const DamagedFile&) {
    const auto c = static_cast<std::size_t>(column - columns.data());
    throw DamagedItem(ReadPart::Data, static_cast<std::int64_t>(r * kMotionColumns + c));
  }
  requireTokenEnd(scanner, ReadPart::AfterData);
  set.motionColumns = std::move(columns);
}

}  // namespace

ConfoundSet readMotionRtc(const char* path) {
  return readConfoundFile(path, ConfoundKind::Motion, ConfoundForm::Rtc,
                          "Unable to open the motion estimates file.", readMotionBody);
}

ConfoundSet readMotionSdm(const char* path) {
  return readConfoundFile(path, ConfoundKind::Motion, ConfoundForm::Sdm,
                          "Unable to open the motion estimates file.", readMotionBody);
}
