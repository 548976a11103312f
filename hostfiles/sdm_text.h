// Design matrices and motion files in the SDM text form, in the layout the host itself writes:
//
//   FileVersion:             1
//   <blank>
//   NrOfPredictors:          N
//   NrOfDataPoints:          D
//   IncludesConstant:        1 when the last predictor is the constant, else 0
//   FirstConfoundPredictor:  the number (from 1) of the first confound predictor
//   <blank>
//   one line of N colour triples "r g b", separated by three blanks
//   one line of N names in double quotes, separated by one blank
//   D rows of N numbers
//
// Every header value starts in the 26th column. Each number is written locale-independently with
// 6 significant digits in the general form (as printf "%g"), right-aligned in 12 characters with
// no separator: a negative value of 12 characters touches the one before it, as in the host's
// own files. The host holds its values in single precision, and no float is wider than the field.
//
// The stand-in host saves its design matrices with these pieces and the user tools write motion
// files with them, so that both write the host's layout byte for byte alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostfiles {

// What precedes the data rows.
struct SdmHead {
  std::size_t rows = 0;                 // NrOfDataPoints
  bool includesConstant = false;        // the last predictor is the constant
  std::size_t firstConfound = 0;        // FirstConfoundPredictor, counted from 1
  std::vector<std::int32_t> colors;     // one 0xRRGGBB per predictor
  std::vector<std::string_view> names;  // one per predictor, written in double quotes
};

// Appends the header entries, the colour line and the names line of head to text; the number of
// predictors is that of head.names (head.colors must hold as many).
void appendSdmHead(std::string& text, const SdmHead& head);

// Appends value in the host's form: 6 significant digits, right-aligned in 12 characters, with
// no separator before it. A row is its values followed by "\n".
void appendSdmValue(std::string& text, float value);

}  // namespace hostfiles
