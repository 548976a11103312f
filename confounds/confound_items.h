// Item readers for the SDM and RTC forms that stop at damage: each throws DamagedFile when the
// input ends before the item, or the item is not what its place calls for.
//
// An integer or a number is the longest one at the start of the remaining text; whatever follows
// it in the same token is the next item, and only a number may stand there (see ItemScanner).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "confounds/item_scanner.h"
#include "confounds/read_stop.h"

// A file that ends early or holds an item that does not fit its place.
class DamagedFile : public std::exception {
 public:
  const char* what() const noexcept override { return "damaged SDM or RTC file"; }
};

// Damage found at a known item of a part of the file: a reader's loop that does not mark each
// item as it goes (markStop) throws this instead, so that the place costs nothing until there is
// damage.
class DamagedItem : public DamagedFile {
 public:
  DamagedItem(ReadPart part, std::int64_t item) : part_(part), item_(item) {}
  ReadPart part() const { return part_; }
  std::int64_t item() const { return item_; }

 private:
  ReadPart part_;
  std::int64_t item_;
};

// Passes over one token (a key, or a text value that is not used); none starts inside a token.
void skipTokenItem(ItemScanner& scanner);

// One 32-bit integer.
std::int32_t readIntegerItem(ItemScanner& scanner);

// One finite decimal number.
double readNumberItem(ItemScanner& scanner);

// One name (quoted names may hold blanks), exactly as it stood; none starts inside a token.
std::string readNameItem(ItemScanner& scanner);

// Throws unless the last item read ended its token: a reader calls it where its items end, so
// that a rest such as the "x" of "0.5x" is damage there too.
void requireTokenEnd(const ItemScanner& scanner);
// The same, throwing DamagedItem(part, 0).
void requireTokenEnd(const ItemScanner& scanner, ReadPart part);
