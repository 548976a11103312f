#include "tools/import/decimal_time.h"

#include <string>

namespace folwyn_tools {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// An exponent saturates here: far beyond any time taken, far from overflowing.
constexpr std::int64_t kExponentLimit = 1'000'000;

}  // namespace

TimeParse parseSeconds(std::string_view text, std::int64_t& picoseconds) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // The significant digits without the full stop; the first digit's place.
  std::string digits;
  std::int64_t integerDigits = 0;
  bool point = false;
  bool anyDigit = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (isDigit(c)) {
      anyDigit = true;
      if (digits.empty() && c == '0') {
        if (point) --integerDigits;  // a zero after the point moves the first digit down
        continue;
      }
      digits += c;
      if (!point) ++integerDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return TimeParse::NotANumber;
  std::int64_t exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      ++pos;
    }
    if (pos >= text.size() || !isDigit(text[pos])) return TimeParse::NotANumber;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[pos] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (pos != text.size()) return TimeParse::NotANumber;
  if (digits.empty()) {
    picoseconds = 0;
    return TimeParse::Read;
  }

  // The first digit stands for 10^top picoseconds, each next one for a tenth of the one before.
  const std::int64_t top = integerDigits + exponent - 1 + 12;
  if (top > 18) return TimeParse::TooLarge;
  std::uint64_t value = 0;
  for (std::int64_t k = 0; k <= top; ++k) {
    const std::uint64_t digit = k < static_cast<std::int64_t>(digits.size())
                                    ? static_cast<std::uint64_t>(digits[k] - '0')
                                    : 0;
    value = value * 10 + digit;  // at most 19 digits: below 2^64
  }
  if (value > static_cast<std::uint64_t>(kMaxPicoseconds)) return TimeParse::TooLarge;
  picoseconds = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  return TimeParse::Read;
}

std::int64_t roundToMilliseconds(std::int64_t picoseconds) {
  std::int64_t whole = picoseconds / kPicosecondsPerMillisecond;
  const std::int64_t rest = picoseconds % kPicosecondsPerMillisecond;
  if (rest >= kPicosecondsPerMillisecond / 2) ++whole;
  if (rest <= -kPicosecondsPerMillisecond / 2) --whole;
  return whole;
}

}  // namespace folwyn_tools
