// The C++ runtime's conversions, linked into the DLL: the DLL imports nothing for them.
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/classic_decimal.h"

char* printFixedDecimal(char* out, char* end, double value) {
  auto [next, error] = std::to_chars(out, end, value, std::chars_format::fixed, 6);
  return error == std::errc() ? next : nullptr;
}

char* printGeneralDecimal(char* out, char* end, double value) {
  auto [next, error] = std::to_chars(out, end, value, std::chars_format::general, 6);
  return error == std::errc() ? next : nullptr;
}

bool readDecimal(const char* begin, const char* end, double& value) {
  double parsed = 0.0;
  auto [next, error] = std::from_chars(begin, end, parsed, std::chars_format::general);
  // from_chars also takes "nan" and "inf", which are no decimal numbers.
  if (error != std::errc() || next != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}
