// The account of a confound file that one of the plug-in's readers found damaged: where (the
// line, the item) and what, from the place the reader reports (ConfoundSet::stop) and the file's
// own bytes; and, for a file that is no SDM or RTC file at all but a table or bare columns as
// preprocessing packages write them, what it is and how to convert it.
#pragma once

#include <cstdint>
#include <string>

#include "confounds/confound_set.h"

namespace folwyn_tools {

// A place in a text file and the item that stands there.
struct TextPlace {
  std::uint64_t line = 1;  // counted from 1
  std::string item;        // the token around the place, printable and cut (printableStart)
  bool atEnd = false;      // nothing but white space from the place on: the file ended there
  bool midToken = false;   // the place is inside a token: what stands before it touches it
};

// The place offset bytes into the file at path (a narrow path in the process code page). A file
// that cannot be read gives the first line and atEnd.
TextPlace textPlaceAt(const std::string& path, std::uint64_t offset);

// How the first lines of a file that is no SDM or RTC file look.
enum class LookAlike {
  None,
  Table,           // a first line of names (no numbers) separated by tabs: a confounds table
  SixColumns,      // rows of six bare numbers: motion estimates without a header
  TwelveColumns,   // rows of twelve bare numbers: motion estimates and their derivatives
};

// What the first two lines of the file at path look like; None when they look like neither.
LookAlike lookAlikeOf(const std::string& path);

// One clause on why the plug-in's reader refused the file at path that it read into set (readOk
// false), such as `line 47: "nan" where a number is expected (data point 40, predictor 3)`,
// `ends after 90 of 180 data points` or `line 9: 5 colour triples for 6 predictors`. rtcForm and
// motionReader tell how it was read. A file whose first lines look like a table or bare columns
// is named as such, with the command that converts a motion file of that kind (or, for other
// kinds, the form the plug-in reads).
std::string damageAccount(const std::string& path, const ConfoundSet& set, bool rtcForm,
                          bool motionReader);

}  // namespace folwyn_tools
