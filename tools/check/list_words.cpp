/*
 * Turns the list's own words into findings before any listed file is read. It checks whether the
 * list was saved as UTF-16, which words the list reader dropped, which entries the reader misread
 * only because of the letter case of their marker, and which runs of entries name a file only when
 * joined with blanks. The entries arrive already resolved and classified by the reader. This code
 * compares the kind the reader gave with what a caseless search of the markers finds, and checks
 * paths against the file system.
 */
#include "tools/check/list_words.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "fileio/native_path.h"
#include "tools/common/group_files.h"
#include "tools/common/printable_text.h"

namespace folwyn_tools {
namespace {

// The longest path the list reader hands on.
constexpr std::size_t kMaxEntryLength = 511;
// The most words a split path is looked for in.
constexpr std::size_t kMaxSplitWords = 12;

// One marker the plug-in looks for in an entry, with the kind it gives and the name used in
// messages.
struct Marker {
  const char* text;  // as the plug-in looks for it
  ListEntryKind kind;
  const char* what;  // what an entry with it is
};

// The markers in the order the plug-in looks for them.
constexpr std::array<Marker, 5> kMarkers = {{
    {".prt", ProtocolEntry, "protocol"},
    {".vtc", VtcEntry, "VTC"},
    {"_3DMC", MotionEntry, "motion file"},
    {"_HR", HeartRateEntry, "heart-rate file"},
    {"_RVT", RespirationEntry, "respiration file"},
}};

// ASCII only: bytes outside A to Z, including those of UTF-8 letters, stay as they are.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = lower(c);
  return text;
}

// The marker that decides the entry's kind when letter case does not count, and where it stands.
const Marker* caselessMarker(const std::string& entry, std::size_t& at) {
  // Markers are tried in kMarkers order and the first one found anywhere in the entry wins, so
  // "a.prt_HR" counts as a protocol. Lowercasing keeps the length, so at also indexes the entry as
  // written; when no marker matches, at is left at npos.
  const std::string text = lowerCase(entry);
  for (const Marker& marker : kMarkers) {
    at = text.find(lowerCase(marker.text));
    if (at != std::string::npos) return &marker;
  }
  return nullptr;
}

// Only a regular file counts, so a folder named by an entry or a join is treated as no file.
bool exists(const std::string& path) {
  return isRegularFile(path);
}

}  // namespace

bool savedAsUtf16(const std::string& listPath) {
  // Only the first 256 bytes are looked at; a file that cannot be opened reads no bytes and gives
  // false.
  std::ifstream in(fileio::nativePath(listPath), std::ios::binary);
  std::array<char, 256> bytes{};
  in.read(bytes.data(), bytes.size());
  const auto size = static_cast<std::size_t>(in.gcount());
  if (size >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) return true;
  }
  // Plain text in UTF-16 without a mark: every other byte of its first characters is NUL.
  std::size_t nulsAtEven = 0;
  std::size_t nulsAtOdd = 0;
  // Counts NUL bytes at even and odd offsets separately: little-endian text of ASCII characters
  // has its NULs at odd offsets, big-endian text at even ones.
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? nulsAtEven : nulsAtOdd);
  }
  const std::size_t pairs = size / 2;
  // At least two pairs are needed, and at least three quarters of the pairs must have a NUL on the
  // same side. For example, "ab" as 61 00 62 00 gives 2 odd NULs for 2 pairs, and 2*4 >= 2*3
  // holds.
  return pairs >= 2 && (nulsAtEven * 4 >= pairs * 3 || nulsAtOdd * 4 >= pairs * 3);
}

Finding skippedWordFinding(const SkippedListWord& skipped) {
  const std::string entry = "word " + std::to_string(skipped.position) + " (\"" +
                            printableStart(skipped.start) + "\")";
  const std::string reason =
      skipped.tooLong
          ? "is skipped by the list reader, which logs \"Entry too long (more than 511 "
            "characters), skipped.\" (with the list's folder, if relative)"
          : "is skipped by the list reader, which logs \"Entry holds a NUL character, skipped.\"";
  return Finding{Severity::Problem, entry, reason + ": the run never sees the file it names"};
}

std::optional<Finding> letterCaseProblem(const ListEntry& entry, EntryPlace place,
                                         const std::string& group) {
  std::size_t at = 0;
  const Marker* meant = caselessMarker(entry.written, at);
  // No finding when no marker appears, or when the reader already gave the kind the marker means,
  // since the letter case changed nothing then.
  if (meant == nullptr || meant->kind == entry.kind) return std::nullopt;
  // Example: "run1/Task.PRT" finds ".prt" at 9, so written is ".PRT" and corrected is
  // "run1/Task.prt".
  const std::string written = entry.written.substr(at, std::string(meant->text).size());
  std::string corrected = entry.written;
  corrected.replace(at, written.size(), meant->text);

  // The effect depends on what the entry should have been and where it stands; the three confound
  // kinds share one effect.
  std::string effect;
  switch (meant->kind) {
    case ProtocolEntry:
      effect = place == EntryPlace::BeforeFirstProtocol
                   ? "it and the entries after it up to the first protocol are not used"
                   : "its group is joined to the one before, " + group +
                         ": its VTC and confound files go to that group";
      break;
    case VtcEntry:
      effect = place == EntryPlace::VtcSlot ? "its protocol has no VTC and is not converted"
                                            : "it is not used";
      break;
    default:
      effect = "it is not merged";
      break;
  }
  std::string text = "would be a " + std::string(meant->what) + " but for the letter case of \"" +
                     written + "\" (the plug-in looks for \"" + meant->text + "\"): " + effect +
                     "; did you mean \"" + corrected + "\"?";
  // Keeps the part of the resolved path before the length of the written entry and appends the
  // corrected entry in its place.
  const std::string correctedPath =
      entry.path.substr(0, entry.path.size() - entry.written.size()) + corrected;
  // A rename is asked only when the file exists under the written name and not under the corrected
  // one; where the file system ignores letter case, both names find the file and no rename is
  // asked.
  if (exists(entry.path) && !exists(correctedPath)) text += " (rename the file as well)";
  return Finding{Severity::Problem, entry.written, text};
}

std::vector<SplitPath> splitPaths(const std::vector<ListEntry>& entries,
                                  const std::string& listPath) {
  std::vector<SplitPath> splits;
  const std::string folder = listFolder(listPath);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only entries that name no file themselves start a join.
    if (exists(entries[i].path)) continue;
    std::string joined = entries[i].written;
    // Each step adds the next entry after one blank, up to 12 words and never past the end of the
    // list.
    for (std::size_t n = 2; n <= kMaxSplitWords && i + n <= entries.size(); ++n) {
      joined += " " + entries[i + n - 1].written;
      // Relative joins are taken from the list's folder.
      const std::string path = isAbsoluteListEntry(joined) ? joined : folder + joined;
      // A longer path could not be handed on by the reader, and more words only lengthen it, so
      // the search for this start stops.
      if (path.size() > kMaxEntryLength) break;
      if (exists(path)) {
        splits.push_back(SplitPath{i, n, joined});
        // The loop's ++i then moves past the joined words, so none of them starts another run:
        // entries 3 and 4 joined at i = 3 resume the search at i = 5.
        i += n - 1;
        break;
      }
    }
  }
  return splits;
}

Finding splitPathProblem(const SplitPath& split, const std::vector<ListEntry>& entries) {
  std::string words;
  for (std::size_t i = split.first; i < split.first + split.count; ++i) {
    // Example: entries "My" and "Data/run1.vtc" give the words "My, Data/run1.vtc" and the entry
    // "\"My Data/run1.vtc\"".
    words += (words.empty() ? "" : ", ") + entries[i].written;
  }
  return Finding{Severity::Problem, "\"" + split.joined + "\"",
                 "names a file only as one path with blanks, which the list reader splits into " +
                     std::to_string(split.count) + " words (" + words +
                     "): write it in double quotes, as here"};
}

}  // namespace folwyn_tools
