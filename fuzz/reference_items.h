// A second, deliberately plain reading of the items of the SDM and RTC text forms, for checking
// the plug-in's readers against it: the whole input is in memory and read by index, with none of
// the block handling of the plug-in's scanner. Every read returns false where the plug-in's
// readers find damage.
//
// An integer or a number is the longest one at the start of the remaining text, found by a small
// state machine of its own; the rest of its token stays for the next read, and only integer and
// number reads may start there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ReferenceItems {
 public:
  // The longest item the plug-in takes; a longer one is damage.
  static constexpr std::size_t kMaxItemLength = 64 * 1024;

  explicit ReferenceItems(std::string_view text) : text_(text) {}

  // A run of characters other than white space, not inside a token.
  bool token(std::string_view& item);
  // The longest 32-bit integer at the start of the remaining text.
  bool integer(std::int32_t& value);
  // The longest finite decimal number at the start of the remaining text.
  bool number(double& value);
  // A name, not inside a token: a token, or from an opening double quote to the closing one (no
  // line end between them) and on to the next white space.
  bool name(std::string& item);
  // The next character that is not white space.
  bool nonBlank(char& c);
  // True unless the last integer or number ended inside its token.
  bool tokenEnded() const { return !inside_; }

 private:
  void skipWhite();
  // The length of the longest prefix of the remaining text that the grammar accepts.
  std::size_t longestMatch(bool fraction) const;

  std::string_view text_;
  std::size_t at_ = 0;
  bool inside_ = false;
};

bool isWhiteSpace(char c);
