#include "confounds/item_scanner.h"

#include <cstdint>
#include <cstring>

namespace {

// White space as in the classic locale: blank, tab, line feed, vertical tab, form feed and
// carriage return, as one bit each; every other byte, above the blank or not, is none.
constexpr std::uint64_t kWhiteSpaceBits = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                          (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                          (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');

bool isWhite(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((kWhiteSpaceBits >> byte) & 1) != 0;
}

// The first position from start on, before filled, whose byte is (white) white space, or filled.
std::size_t scanWhile(const char* data, std::size_t start, std::size_t filled, bool white) {
  while (start < filled && isWhite(data[start]) == white) ++start;
  return start;
}

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

// Room for one block read after the longest look-ahead still unread. Reads are of one block
// each, so that the unread bytes are moved to the front at most once a block.
ItemScanner::ItemScanner(std::FILE* file) : file_(file), block_(kBlockSize + kMaxLookAhead) {}

bool ItemScanner::readMore(std::size_t& cursor) {
  if (exhausted_) return false;
  // Callers keep fewer than kMaxLookAhead bytes unread when they ask for more, so after the move
  // at least a block's room is free.
  if (position_ == filled_ || block_.size() - filled_ < kBlockSize) {
    std::memmove(block_.data(), block_.data() + position_, filled_ - position_);
    dropped_ += position_;
    filled_ -= position_;
    cursor -= position_;
    position_ = 0;
  }
  const std::size_t got = std::fread(block_.data() + filled_, 1, kBlockSize, file_);
  filled_ += got;
  // A short read is the end of the file or a read error; either way nothing follows.
  if (got < kBlockSize) exhausted_ = true;
  return got > 0;
}

bool ItemScanner::skipWhiteSpace() {
  for (;;) {
    position_ = scanWhile(block_.data(), position_, filled_, true);
    if (position_ < filled_) return true;
    std::size_t cursor = position_;
    if (!readMore(cursor)) return false;
  }
}

bool ItemScanner::scanToken(std::size_t& cursor) {
  for (;;) {
    cursor = scanWhile(block_.data(), cursor, filled_, false);
    if (cursor - position_ > kMaxItemLength) return false;
    if (cursor < filled_ || !readMore(cursor)) return true;
  }
}

bool ItemScanner::nextToken(std::string_view& item) {
  if (midToken_ || !skipWhiteSpace()) return false;
  std::size_t end = position_;
  if (!scanToken(end)) return false;
  item = std::string_view(block_.data() + position_, end - position_);
  position_ = end;
  return true;
}

bool ItemScanner::nextName(std::string_view& item) {
  if (midToken_ || !skipWhiteSpace()) return false;
  if (block_[position_] != '"') return nextToken(item);
  // To the closing quote, on the same line.
  std::size_t cursor = position_ + 1;
  for (;;) {
    while (cursor < filled_ && block_[cursor] != '"' && !isLineEnd(block_[cursor])) ++cursor;
    if (cursor - position_ > kMaxItemLength) return false;
    if (cursor < filled_) break;
    if (!readMore(cursor)) return false;
  }
  if (block_[cursor] != '"') return false;
  ++cursor;
  if (!scanToken(cursor)) return false;
  item = std::string_view(block_.data() + position_, cursor - position_);
  position_ = cursor;
  return true;
}

bool ItemScanner::nextNonBlank(char& c) {
  if (!skipWhiteSpace()) return false;
  c = block_[position_++];
  midToken_ = false;
  return true;
}

bool ItemScanner::peek(const char*& begin, const char*& end) {
  if (!skipWhiteSpace()) return false;
  begin = block_.data() + position_;
  end = block_.data() + filled_;
  return true;
}

bool ItemScanner::peekAhead(std::size_t count, const char*& begin, const char*& end) {
  if (!skipWhiteSpace()) return false;
  if (count > kMaxLookAhead) count = kMaxLookAhead;
  std::size_t cursor = position_;
  while (filled_ - position_ < count && readMore(cursor)) {
  }
  return peek(begin, end);
}

void ItemScanner::consumeTo(const char* p) {
  position_ = static_cast<std::size_t>(p - block_.data());
  midToken_ = position_ < filled_ && !isWhite(block_[position_]);
}
