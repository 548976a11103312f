// Splits a text file into the items of the SDM and RTC forms. The file is read in large blocks;
// line ends of either kind are white space like blanks and tabs.
//
// Items are mostly separated by white space, but numbers may touch: the host right-aligns each
// value of a data row in a field of fixed width with no separator, so a long negative value runs
// straight into the one before it ("0.0265511-0.000412771"). A number reader therefore takes the
// number at the start of the remaining text and leaves the rest of the token for the next item;
// the scanner then stands inside a token (midToken). Only a number may start there: the key and
// name readers refuse to start inside a token, so a number that runs into a name is damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class ItemScanner {
 public:
  // Size of the blocks read, and the longest item taken: no key, name or number comes near it,
  // so a longer run of characters is damage, and memory stays bounded for any file.
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::size_t kMaxItemLength = 64 * 1024;
  // Bytes that ensureAhead can promise: the longest item and the few characters after it that
  // tell whether it goes on.
  static constexpr std::size_t kMaxLookAhead = kMaxItemLength + 8;

  // Reads file from its current position; the caller keeps ownership and closes it.
  explicit ItemScanner(std::FILE* file);
  ItemScanner(const ItemScanner&) = delete;
  ItemScanner& operator=(const ItemScanner&) = delete;

  // The next token: a run of characters other than white space. False at the end of the input,
  // on a read error, inside a token and for a token longer than kMaxItemLength. The view lasts
  // until the next call of any function.
  bool nextToken(std::string_view& item);

  // The next name. One that begins with a double quote runs to its closing quote, white space
  // included, and on to the next white space; any other name is a token. Kept exactly as it
  // stood, quotes included. False as nextToken, and when a line ends or the input ends before
  // the closing quote. The view lasts until the next call of any function.
  bool nextName(std::string_view& item);

  // The next character that is not white space, wherever it stands; false at the end of the
  // input or on an error.
  bool nextNonBlank(char& c);

  // For a reader that takes an item in place: skips white space (none inside a token) and sets
  // [begin, end) to the bytes from there to the end of the bytes read so far. False at the end of
  // the input or on a read error. The bytes last until the next call of any function.
  bool peek(const char*& begin, const char*& end);
  // As peek, after making at least count bytes (at most kMaxLookAhead) lie in [begin, end), or
  // all that is left of the input when less is left.
  bool peekAhead(std::size_t count, const char*& begin, const char*& end);
  // True when nothing follows the peeked bytes: they run to the end of the input.
  bool atInputEnd() const { return exhausted_; }
  // Moves on to p, a position in the peeked bytes or their end. The scanner is inside a token
  // when p is neither white space nor the end of the input.
  void consumeTo(const char* p);

  // True when the last item taken ended inside a token: what follows it touches it.
  bool midToken() const { return midToken_; }

  // Bytes of the input before the first unread byte: after a failed item reader, the offset of
  // the item at fault (the end of the input when it ended before the item).
  std::uint64_t offset() const { return dropped_ + position_; }

 private:
  bool skipWhiteSpace();
  // Reads more of the input after the bytes read so far, first moving the unread bytes to the
  // front of the block when room is short; cursor, a position in the unread bytes, moves with
  // them. False when nothing more can be read.
  bool readMore(std::size_t& cursor);
  // Moves cursor past the bytes from it on that are not white space, reading on as needed; stops
  // at white space or at the end of the input. False when the item from position_ to cursor has
  // grown longer than kMaxItemLength.
  bool scanToken(std::size_t& cursor);

  std::FILE* file_;
  std::vector<char> block_;
  std::uint64_t dropped_ = 0;  // bytes of the input moved out of the block's front
  std::size_t position_ = 0;  // the first unread byte
  std::size_t filled_ = 0;    // the end of the bytes read
  bool exhausted_ = false;
  bool midToken_ = false;
};
