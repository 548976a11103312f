#include "confounds/confound_items.h"

#include <string_view>

#include "confounds/number_parse.h"

void skipTokenItem(ItemScanner& scanner) {
  std::string_view item;
  if (!scanner.nextToken(item)) throw DamagedFile();
}

std::int32_t readIntegerItem(ItemScanner& scanner) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!scanner.peekAhead(ItemScanner::kMaxLookAhead, begin, end)) throw DamagedFile();
  const std::size_t length = integerTextLength(begin, end);
  std::int32_t value = 0;
  if (length == 0 || length > ItemScanner::kMaxItemLength ||
      !parseInteger(std::string_view(begin, length), value)) {
    throw DamagedFile();
  }
  scanner.consumeTo(begin + length);
  return value;
}

double readNumberItem(ItemScanner& scanner) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!scanner.peek(begin, end)) throw DamagedFile();
  double value = 0.0;
  // Nearly every number is a short decimal within the block: read it in place, in one pass. Its
  // end is final unless it runs to the end of the bytes read while more of the input follows.
  const char* stop = parseShortDecimalPrefix(begin, end, value);
  if (stop != nullptr && (stop != end || scanner.atInputEnd())) {
    scanner.consumeTo(stop);
    return value;
  }
  if (!scanner.peekAhead(ItemScanner::kMaxLookAhead, begin, end)) throw DamagedFile();
  const std::size_t length = numberTextLength(begin, end);
  if (length == 0 || length > ItemScanner::kMaxItemLength ||
      !parseNumber(std::string_view(begin, length), value)) {
    throw DamagedFile();
  }
  scanner.consumeTo(begin + length);
  return value;
}

std::string readNameItem(ItemScanner& scanner) {
  std::string_view item;
  if (!scanner.nextName(item)) throw DamagedFile();
  return std::string(item);
}

void requireTokenEnd(const ItemScanner& scanner) {
  if (scanner.midToken()) throw DamagedFile();
}

void requireTokenEnd(const ItemScanner& scanner, ReadPart part) {
  if (scanner.midToken()) throw DamagedItem(part, 0);
}
