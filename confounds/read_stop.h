// Where a confound reader stopped when it found its file damaged: the part of the file it was
// reading, how far into that part it got and the byte offset of the item at fault, so that a
// caller that has the file can name the line and quote the item. The run's log says only that
// the file is damaged; this record is for the callers that explain more (the user tools).
#pragma once

#include <cstdint>

// The part of a confound file a reader was reading when it stopped.
enum class ReadPart : std::int32_t {
  None = 0,    // the reader did not stop at damage
  Header,      // item: the header item, counted from 0 (key, value, key, value, ...)
  Predictors,  // the header's number of predictors cannot be (negative; not 6 in a motion file)
  DataPoints,  // the header's number of data points is negative
  Constant,    // the header says a constant is included, but gives no predictor
  Size,        // the values the header promises cannot fit in the file's bytes
  Colours,     // item: the colour component, counted from 0 (three a predictor)
  Names,       // item: the name counted from 0 (motion files: the double quotes counted)
  Data,        // item: the value of the data rows, counted from 0 (row by row)
  AfterData,   // the last value runs into other text
  Storage,     // storage for what the header promises could not be obtained
};

struct ReadStop {
  ReadPart part = ReadPart::None;
  std::int64_t item = 0;
  // Bytes from the start of the file to the item at fault; the file's size when the file ended
  // before it.
  std::uint64_t offset = 0;
};
