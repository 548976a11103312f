// The file list: a declared count, then the paths of protocols, their VTCs and their confound
// files, separated by white space.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/list_entry.h"

// A word of the list that the reader skipped instead of taking it as an entry.
struct SkippedListWord {
  // Its place among the words of the list, counted from 1; the count, when the list starts with
  // one, is word 1.
  std::size_t position = 0;
  std::size_t entriesBefore = 0;  // the entries read before it
  std::string start;              // its first bytes (at most 64), as they stand
  bool tooLong = false;           // too long (alone or with the list's folder); else it holds a NUL
};

// Reads the file list at listPath, logging as it reads: "Number of PRT-VTC pairs: %d",
// "Reading filenames..." and every word read ("^" at the end of the file). A UTF-8 byte order
// mark at the very start of the file is skipped. The list ends at the end of the file or at the
// first word shorter than 2 characters. A word that begins with a double quote runs to the next
// double quote (blanks included; to the end of its line without one) and the entry is the text
// between the quotes. A word of more than 511 characters, or of two or more that holds a NUL
// character, is no entry: it is skipped with a log line instead of its own.
//
// Each entry is classified by its text as written (classifyListEntry). Its path is the entry as
// written when it is absolute (it starts with "/" or "\", or with a letter and ":"), or when
// listPath holds no "/" or "\"; otherwise the list's folder (listPath up to and including its
// last "/" or "\") followed by the entry. An entry whose path would exceed 511 characters is
// skipped: "Entry too long (more than 511 characters), skipped." follows the word's own line.
//
// False, after logging "Unable to open the file list: %s", when the file cannot be opened or
// read; then no entries are returned.
//
// skipped, when given, receives every word skipped (SkippedListWord), for callers that explain a
// list; the run passes none.
bool readFileList(const char* listPath, int& declaredCount, std::vector<ListEntry>& entries,
                  std::vector<SkippedListWord>* skipped = nullptr);

// The class of one entry, by the first of ".prt", ".vtc", "_3DMC", "_HR", "_RVT" that occurs
// anywhere in it (case-sensitive); OtherEntry when none does.
ListEntryKind classifyListEntry(std::string entry);

// True when entry names a file by itself: it starts with "/" or "\", or with an ASCII letter
// followed by ":" (a drive).
bool isAbsoluteListEntry(const std::string& entry);

// The list's folder: listPath up to and including its last "/" or "\"; empty when it holds none.
std::string listFolder(const std::string& listPath);

// A protocol group: the protocol entry at entries[protocol] and the entries after it, up to end
// (exclusive: the next protocol entry or the end of the list).
struct ProtocolGroup {
  std::size_t protocol = 0;
  std::size_t end = 0;
};

// The protocol groups of a list, in list order; entries before the first protocol belong to none.
std::vector<ProtocolGroup> protocolGroups(const std::vector<ListEntry>& entries);
