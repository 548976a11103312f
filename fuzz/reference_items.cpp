/*
 * Reads the items by index over one string_view. at_ is the next position, and inside_ marks that
 * the last integer or number stopped before the end of its token. integer and number find the
 * longest prefix that step and accepting allow, then parse exactly that prefix with from_chars.
 * token and name refuse to start while inside_ is set; nonBlank clears it.
 */
#include "fuzz/reference_items.h"

#include <charconv>
#include <cmath>

// The six characters of the C locale's isspace, fixed here so the reading does not depend on the
// locale.
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

namespace {

bool isDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// The states of the number grammar: sign? digits ("." digits)? (("e"|"E") sign? digits)?, with at
// least one digit before the exponent; integers stop after the first run of digits.
enum State {
  Start,
  Signed,
  Whole,
  Point,
  Fraction,
  Exponent,
  ExponentSigned,
  ExponentDigits,
  Dead
};

// With fraction false only sign? digits is allowed, and any character after the digits is Dead.
// Trace of "-12.5e+3x" with fraction: Signed, Whole, Whole, Fraction, Fraction, Exponent,
// ExponentSigned, ExponentDigits, then Dead at 'x'. Whole goes straight to Fraction on '.', so
// "12." is accepted; ".5" passes through Point, while "." alone is never accepted.
State step(State state, char c, bool fraction) {
  const bool digit = isDigitChar(c);
  const bool sign = c == '+' || c == '-';
  switch (state) {
    case Start:
      if (sign) return Signed;
      [[fallthrough]];
    case Signed:
      if (digit) return Whole;
      return fraction && c == '.' ? Point : Dead;
    case Whole:
      if (digit) return Whole;
      if (!fraction) return Dead;
      if (c == '.') return Fraction;
      return c == 'e' || c == 'E' ? Exponent : Dead;
    case Point:  // a full stop with no digit before it
      return digit ? Fraction : Dead;
    case Fraction:
      if (digit) return Fraction;
      return c == 'e' || c == 'E' ? Exponent : Dead;
    case Exponent:
      if (sign) return ExponentSigned;
      [[fallthrough]];
    case ExponentSigned:
      return digit ? ExponentDigits : Dead;
    case ExponentDigits:
      return digit ? ExponentDigits : Dead;
    default:
      return Dead;
  }
}

bool accepting(State state) {
  return state == Whole || state == Fraction || state == ExponentDigits;
}

}  // namespace

void ReferenceItems::skipWhite() {
  while (at_ < text_.size() && isWhiteSpace(text_[at_])) ++at_;
}

std::size_t ReferenceItems::longestMatch(bool fraction) const {
  State state = Start;
  std::size_t longest = 0;
  for (std::size_t i = at_; i < text_.size(); ++i) {
    state = step(state, text_[i], fraction);
    if (state == Dead) break;
    // Only accepting states move longest, so a dangling exponent is left behind: "12e+" matches 2
    // and "e+" stays.
    if (accepting(state)) longest = i + 1 - at_;
  }
  return longest;
}

bool ReferenceItems::token(std::string_view& item) {
  if (inside_) return false;
  skipWhite();
  if (at_ >= text_.size()) return false;
  const std::size_t start = at_;
  while (at_ < text_.size() && !isWhiteSpace(text_[at_])) ++at_;
  item = text_.substr(start, at_ - start);
  // An over-long token fails, but at_ has already moved past it.
  return item.size() <= kMaxItemLength;
}

bool ReferenceItems::integer(std::int32_t& value) {
  skipWhite();
  const std::size_t length = longestMatch(false);
  if (length == 0 || length > kMaxItemLength) return false;
  std::string_view text = text_.substr(at_, length);
  // from_chars takes no leading '+', so it is stripped after the match.
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value outside 32 bits fails here, e.g. "2147483648", and at_ is left at the item's start.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  at_ += length;
  // For "12ab" the read gives 12, leaves "ab" and sets inside_, so only integer or number reads
  // may follow.
  inside_ = at_ < text_.size() && !isWhiteSpace(text_[at_]);
  return true;
}

bool ReferenceItems::number(double& value) {
  skipWhite();
  const std::size_t length = longestMatch(true);
  if (length == 0 || length > kMaxItemLength) return false;
  std::string_view text = text_.substr(at_, length);
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Out-of-range text such as "1e999" fails through the error, and any non-finite result fails
  // too.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return false;
  }
  at_ += length;
  inside_ = at_ < text_.size() && !isWhiteSpace(text_[at_]);
  return true;
}

bool ReferenceItems::name(std::string& item) {
  if (inside_) return false;
  skipWhite();
  if (at_ >= text_.size()) return false;
  if (text_[at_] != '"') {
    std::string_view plain;
    if (!token(plain)) return false;
    item.assign(plain);
    return true;
  }
  const std::size_t start = at_;
  const std::size_t close = text_.find('"', start + 1);
  if (close == std::string_view::npos) return false;
  const std::size_t lineEnd = text_.find_first_of("\r\n", start + 1);
  // The closing quote must come before any CR or LF. After it the name runs on to the next white
  // space, so `"a b"c` is read whole, quotes included.
  if (lineEnd != std::string_view::npos && lineEnd < close) return false;
  at_ = close + 1;
  while (at_ < text_.size() && !isWhiteSpace(text_[at_])) ++at_;
  item.assign(text_.substr(start, at_ - start));
  return item.size() <= kMaxItemLength;
}

bool ReferenceItems::nonBlank(char& c) {
  skipWhite();
  if (at_ >= text_.size()) return false;
  c = text_[at_++];
  // Takes one character even in the middle of a token, and ends the inside state.
  inside_ = false;
  return true;
}
