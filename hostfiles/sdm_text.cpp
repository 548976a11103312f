/*
 * Builds SDM text in the host's layout from two pieces that only append to the caller's string.
 * appendSdmHead writes the header entries, the colour line and the names line. Each appendSdmValue
 * call writes one number, and the caller ends each row with "\n". The head therefore goes first,
 * followed by the rows.
 */
#include "hostfiles/sdm_text.h"

#include <charconv>

namespace hostfiles {
namespace {

// Twenty-four characters hold any long long, and text is left unchanged if the conversion fails.
void appendInteger(std::string& text, long long value) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec == std::errc()) text.append(digits, end);
}

// The host's header entry: the key and its colon padded with blanks so that every value starts
// in column kValueColumn.
constexpr std::size_t kValueColumn = 26;

// "FileVersion:" is 12 characters, so 25 - 12 = 13 blanks follow and the value lands in column 26.
// "FirstConfoundPredictor:" is 23 characters and gets 2 blanks.
void appendEntry(std::string& text, std::string_view key, long long value) {
  text += key;
  text += ':';
  const std::size_t width = key.size() + 1;
  text.append(width < kValueColumn - 1 ? kValueColumn - 1 - width : 1, ' ');
  appendInteger(text, value);
  text += '\n';
}

// Data values are right-aligned in fields of this many characters.
constexpr std::size_t kValueWidth = 12;

}  // namespace

void appendSdmHead(std::string& text, const SdmHead& head) {
  const std::size_t count = head.names.size();
  // The version written is always 1, whatever head holds.
  appendEntry(text, "FileVersion", 1);
  text += '\n';
  appendEntry(text, "NrOfPredictors", static_cast<long long>(count));
  appendEntry(text, "NrOfDataPoints", static_cast<long long>(head.rows));
  appendEntry(text, "IncludesConstant", head.includesConstant ? 1 : 0);
  appendEntry(text, "FirstConfoundPredictor", static_cast<long long>(head.firstConfound));
  text += '\n';

  for (std::size_t p = 0; p < count; ++p) {
    // Each colour is indexed by its name's position. 0x00FF80 gives "0 255 128", with three blanks
    // before every triple but the first.
    const std::int32_t color = head.colors[p];
    if (p > 0) text += "   ";
    appendInteger(text, color >> 16 & 0xFF);
    text += ' ';
    appendInteger(text, color >> 8 & 0xFF);
    text += ' ';
    appendInteger(text, color & 0xFF);
  }
  text += '\n';
  // Names go in verbatim between double quotes, one blank apart.
  for (std::size_t p = 0; p < count; ++p) {
    if (p > 0) text += ' ';
    text += '"';
    text += head.names[p];
    text += '"';
  }
  text += '\n';
}

// The float widens exactly to double. With the general format at 6 digits, 0.5 gives "0.5" padded
// by 9 blanks, and 1234567 gives "1.23457e+06" (11 characters) padded by 1 blank.
void appendSdmValue(std::string& text, float value) {
  char digits[48];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                 std::chars_format::general, 6);
  // On a failed conversion nothing is appended.
  if (ec != std::errc()) return;
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < kValueWidth) text.append(kValueWidth - length, ' ');
  text.append(digits, end);
}

}  // namespace hostfiles
