// The C library's conversions, which round exactly, in a locale object of the classic locale.
// They bind to versions every C library since 2.3 has (newlocale, uselocale, strtod_l), unlike
// the C++ runtime's floating-point to_chars and from_chars, which a plug-in loaded into a host
// with an older runtime in its folder could not find.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/classic_decimal.h"

namespace {

// Room for any double in either form: fixed notation with six decimals takes at most 317
// characters, and printing adds a terminating NUL.
constexpr int kPrintRoom = 400;
// Texts to read up to this length are copied on the stack; longer ones (a long run of digits)
// into storage of their own.
constexpr std::size_t kShortText = 128;

// The classic locale as an object of its own, which no other part of the process can change.
// The C library hands out its built-in classic locale for this request: nothing is allocated.
class ClassicLocale {
 public:
  ClassicLocale() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}
  ~ClassicLocale() {
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }
  ClassicLocale(const ClassicLocale&) = delete;
  ClassicLocale& operator=(const ClassicLocale&) = delete;

  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

// Prints value with format ("%.6f" or "%.6g") in the classic locale: this thread takes the
// classic locale for the one call and gets its own back at once. Copies the text to [out, end)
// when it fits.
char* printClassic(char* out, char* end, const char* format, double value) {
  const ClassicLocale classic;
  if (classic.get() == static_cast<locale_t>(nullptr)) return nullptr;
  char text[kPrintRoom];
  const locale_t previous = uselocale(classic.get());
  const int length = snprintf(text, sizeof text, format, value);
  uselocale(previous);
  if (length < 0 || length >= kPrintRoom || length > end - out) return nullptr;
  std::memcpy(out, text, static_cast<std::size_t>(length));
  return out + length;
}

bool isDecimalCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// True when the digits before the exponent of a decimal number hold one other than 0.
bool hasNonzeroDigit(const char* begin, const char* end) {
  for (const char* p = begin; p != end && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '1' && *p <= '9') return true;
  }
  return false;
}

}  // namespace

char* printFixedDecimal(char* out, char* end, double value) {
  return printClassic(out, end, "%.6f", value);
}

char* printGeneralDecimal(char* out, char* end, double value) {
  return printClassic(out, end, "%.6g", value);
}

bool readDecimal(const char* begin, const char* end, double& value) {
  // strtod_l also takes white space, a leading "+", "nan", "inf" and hexadecimal numbers: only
  // the characters of a decimal number may reach it, and no "+" first.
  const std::size_t length = static_cast<std::size_t>(end - begin);
  if (length == 0 || *begin == '+') return false;
  for (const char* p = begin; p != end; ++p) {
    if (!isDecimalCharacter(*p)) return false;
  }
  const ClassicLocale classic;
  if (classic.get() == static_cast<locale_t>(nullptr)) return false;
  // strtod_l reads up to a NUL: the text goes into a buffer of its own.
  char shortText[kShortText];
  std::string longText;
  char* text = shortText;
  if (length < kShortText) {
    std::memcpy(shortText, begin, length);
    shortText[length] = '\0';
  } else {
    longText.assign(begin, length);
    text = longText.data();
  }
  char* next = nullptr;
  const double parsed = strtod_l(text, &next, classic.get());
  if (next != text + length) return false;
  // Overflow gives an infinity, and underflow below the smallest subnormal gives zero.
  if (!std::isfinite(parsed) || (parsed == 0.0 && hasNonzeroDigit(begin, end))) return false;
  value = parsed;
  return true;
}
