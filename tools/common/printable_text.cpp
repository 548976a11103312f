/*
 * printableStart turns up to maxLength input bytes into text fit for a message. NUL becomes "\0",
 * other control bytes and 0x7F become "\x" with two hex digits, and other bytes stay as they are;
 * "..." marks input that was cut. For example, "a\tb" gives "a\x09b". The limit counts input
 * bytes, so the text can be longer than maxLength.
 */
#include "tools/common/printable_text.h"

namespace folwyn_tools {

std::string printableStart(std::string_view bytes, std::size_t maxLength) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  const std::size_t shown = bytes.size() < maxLength ? bytes.size() : maxLength;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0) {
      text += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    } else {
      text += static_cast<char>(byte);
    }
  }
  if (shown < bytes.size()) text += "...";
  return text;
}

}  // namespace folwyn_tools
