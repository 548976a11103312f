/*
 * Writes text and numbers into the preview's SVG. appendXmlText walks the bytes, sends ASCII
 * through appendEscapedAscii and checks each multi-byte sequence with wellFormedSequence, so every
 * character it emits is valid XML. appendFixed and appendShortNumber format with std::to_chars,
 * which ignores the locale.
 */
#include "tools/preview/preview_xml.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace folwyn_tools {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence at the start of text that encodes a character
// XML allows (no surrogates, no U+FFFE or U+FFFF, no C1 controls), or 0.
std::size_t wellFormedSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Lead bytes 0xC0 and 0xC1 can only start overlong forms, and bytes above 0xF4 can only reach
  // past U+10FFFF, so both fall through to the else branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of text is rejected before any continuation byte is read.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each continuation byte must have the form 10xxxxxx and adds six bits. For example, C3 A9
    // gives 0x03 << 6 | 0x29 = 0xE9.
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // These are the smallest code points each length may encode. Indices 0 and 1 are never read,
  // because length is always 2 to 4 at this point.
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF) return 0;  // overlong or beyond Unicode
  if (code >= 0xD800 && code <= 0xDFFF) return 0;            // surrogate
  if (code == 0xFFFE || code == 0xFFFF) return 0;            // not XML characters
  if (code >= 0x80 && code <= 0x9F) return 0;                // C1 control characters
  return length;
}

void appendEscapedAscii(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    case '\t':
    case '\n':
    case '\r':
      out += ' ';
      break;
    default:
      // The remaining C0 controls and DEL are replaced. The replacement counts as a single
      // character toward maxCharacters.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        out += kReplacement;
      } else {
        out += c;
      }
  }
}

void appendChars(std::string& out, std::to_chars_result result, const char* start) {
  // On a to_chars error nothing is appended.
  if (result.ec == std::errc()) out.append(start, static_cast<std::size_t>(result.ptr - start));
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text, std::size_t maxCharacters) {
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // The limit is checked before each character, so a text of exactly maxCharacters characters
    // gets no "...". Characters are counted, not bytes: an escape or a multi-byte sequence counts
    // once.
    if (characters == maxCharacters) {
      out += "...";
      return;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      appendEscapedAscii(out, text[i]);
      ++i;
    } else if (std::size_t length = wellFormedSequence(text.substr(i)); length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // A stray byte is replaced on its own and scanning resumes at the next byte, so only the bad
      // byte is lost.
      out += kReplacement;
      ++i;
    }
    ++characters;
  }
}

void appendFixed(std::string& out, double value, int decimals) {
  // The buffer is large enough for any finite double in fixed notation: about 309 integer digits
  // plus sign, point and six decimals.
  char text[400];
  // Decimals outside 0 to 6 are clamped rather than rejected.
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                              decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals));
  if (result.ec != std::errc()) return;
  char* end = result.ptr;
  bool hasPoint = false;
  for (char* p = text; p != end; ++p) hasPoint = hasPoint || *p == '.';
  // Zeros are only stripped after a decimal point, so "100" keeps its zeros, while "2.500" becomes
  // "2.5" and "3.000" becomes "3".
  if (hasPoint) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  // "-0" of a small negative value reads as 0.
  if (end - text == 2 && text[0] == '-' && text[1] == '0') {
    // For example, -0.0004 at two decimals prints "-0.00", which the stripping has already cut to
    // "-0".
    out += '0';
    return;
  }
  out.append(text, end);
}

void appendShortNumber(std::string& out, double value) {
  char text[64];
  // Precision 4 in general format chooses fixed or scientific notation the way printf's %g does.
  appendChars(out, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4),
              text);
}

}  // namespace folwyn_tools
