/*
 * Opens a confound file, reads the header of the SDM or RTC form, then hands the scanner to the
 * body reader the caller passes in, and turns any failure into a stop record on the returned set.
 * While reading, set.stop tells which part and item is under way, so a plain DamagedFile leaves it
 * as it stood, while DamagedItem and allocation failure set it through markStop. On success the
 * stop record is cleared; on failure readOk is cleared and the scanner's offset is kept.
 */
#include "confounds/confound_reader_frame.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>

#include "confounds/confound_items.h"
#include "platform/open_file_size.h"
#include "plugin/host_services.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The header's items in order, key and value alternately; set.stop tells the item being read.
void readHeader(ItemScanner& scanner, ConfoundForm form, ConfoundSet& set) {
  // An alias, so each assignment below updates the stop record in place. The RTC header has eight
  // items, 0 to 7, and the SDM header ten, 0 to 9; keys are skipped by their position, not checked
  // by their text.
  std::int64_t& item = set.stop.item;
  set.stop.part = ReadPart::Header;
  item = 0;
  skipTokenItem(scanner);
  item = 1;
  set.fileVersion = readIntegerItem(scanner);
  if (form == ConfoundForm::Rtc) {
    item = 2;
    skipTokenItem(scanner);
    item = 3;
    skipTokenItem(scanner);  // a text value that no step uses
    item = 4;
    skipTokenItem(scanner);
    item = 5;
    set.nrOfPredictors = readIntegerItem(scanner);
    item = 6;
    skipTokenItem(scanner);
    item = 7;
    set.nrOfDataPoints = readIntegerItem(scanner);
    // The RTC header carries neither value, so they are set here: no constant, and the first
    // confound at 1.
    set.includesConstant = 0;
    set.firstConfound = 1;
    return;
  }
  item = 2;
  skipTokenItem(scanner);
  item = 3;
  set.nrOfPredictors = readIntegerItem(scanner);
  item = 4;
  skipTokenItem(scanner);
  item = 5;
  set.nrOfDataPoints = readIntegerItem(scanner);
  item = 6;
  skipTokenItem(scanner);
  item = 7;
  set.includesConstant = readIntegerItem(scanner);
  item = 8;
  skipTokenItem(scanner);
  item = 9;
  set.firstConfound = readIntegerItem(scanner);
}

void logHeaderReport(const ConfoundSet& set) {
  logFormatted<kConfoundLineSize>(
      "Fileversion: %i\nNr of Predictors: %i\nNr of datapoints: %i\nIncludes constant: "
      "%i\nFirst confound: %i",
      {set.fileVersion, set.nrOfPredictors, set.nrOfDataPoints, set.includesConstant,
       set.firstConfound});
}

}  // namespace

ConfoundSet readConfoundFile(const char* path, ConfoundKind kind, ConfoundForm form,
                             const char* openFailureLine, ConfoundBody body) {
  ConfoundSet set;
  set.kind = kind;
  // A null path is not opened and takes the open-failure branch; the path is logged either way.
  std::unique_ptr<std::FILE, FileCloser> file(path != nullptr ? std::fopen(path, "rb") : nullptr);
  logFormatted<kPathLineSize>("Reading file: %s", {path});
  if (file == nullptr) {
    logText(openFailureLine);
    return set;
  }
  set.fileOpened = true;
  // Outside the try block, so that the place of damage can be taken from it.
  std::optional<ItemScanner> scanner;
  try {
    std::uintmax_t fileSize = 0;
    if (!openFileSize(file.get(), fileSize)) throw DamagedFile();
    scanner.emplace(file.get());
    readHeader(*scanner, form, set);
    logHeaderReport(set);
    body(*scanner, form, fileSize, set);
    char next = 0;
    // Records whether any non-blank character follows the body's data.
    set.moreAfterData = scanner->nextNonBlank(next);
    set.stop = ReadStop{};
    return set;
  } catch (const std::bad_alloc&) {
    markStop(set, ReadPart::Storage);
  } catch (const DamagedItem& damage) {
    markStop(set, damage.part(), damage.item());
  } catch (...) {
  }
  logText(form == ConfoundForm::Rtc ? "Problem with reading *.rtc file. Please check results."
                                    : "Problem with reading *.sdm file. Please check results.");
  set.readOk = false;
  // Zero when the failure came before the scanner was made, as when the file size could not be
  // taken.
  set.stop.offset = scanner ? scanner->offset() : 0;
  return set;
}

void requireItemsFit(std::int64_t items, std::uintmax_t fileSize) {
  // A count of items above the file's byte count cannot be held in the file, so it is taken as
  // damage of the size.
  if (items < 0 || static_cast<std::uintmax_t>(items) > fileSize) {
    throw DamagedItem(ReadPart::Size, 0);
  }
}
