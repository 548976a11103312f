/*
 * Finds the files a list names by walking a study tree. scanStudy recursively visits every
 * non-hidden folder, classifies each regular file by name (studyKindOf), keeps only the wanted
 * confound kinds, and groups files by parent folder. Each folder's files are then sorted by
 * naturalLess and cleared of derived design matrices (isDerived), which needs that folder's whole
 * file set. Finally the folders themselves are sorted by naturalLess.
 */
#include "tools/list/study_scan.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "fileio/native_path.h"

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Protocols and VTCs fall to the default case and are always wanted; only confound kinds are
// filtered by kinds.
bool wanted(StudyKind kind, const ConfoundKinds& kinds) {
  switch (kind) {
    case StudyKind::Motion:
      return kinds.motion;
    case StudyKind::HeartRate:
      return kinds.heartRate;
    case StudyKind::Respiration:
      return kinds.respiration;
    default:
      return true;
  }
}

// A design matrix that an earlier batch wrote beside a VTC of the folder, from a protocol of the
// folder: "<VTC stem>_<protocol stem>...sdm".
bool isDerived(const StudyFile& file, const std::vector<StudyFile>& files) {
  if (!endsWith(lowerCase(file.path.filename().generic_string()), ".sdm")) return false;
  for (const StudyFile& vtc : files) {
    if (vtc.kind != StudyKind::Vtc) continue;
    for (const StudyFile& protocol : files) {
      if (protocol.kind != StudyKind::Protocol) continue;
      // For VTC stem "run1", protocol stem "faces" and file "run1_faces_3DMC_z.sdm", the file's
      // stem starts with "run1_faces", so the file is derived. The match uses the file's stem, and
      // the name is lowered only for the ".sdm" test above.
      if (file.stem.rfind(vtc.stem + "_" + protocol.stem, 0) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool studyKindOf(const std::string& fileName, StudyKind& kind) {
  const std::string name = lowerCase(fileName);
  if (endsWith(name, ".prt")) {
    kind = StudyKind::Protocol;
    return true;
  }
  if (endsWith(name, ".vtc")) {
    kind = StudyKind::Vtc;
    return true;
  }
  static constexpr const char* kExtensions[] = {".sdm", ".rtc", ".txt", ".tsv", ".par", ".1d"};
  const bool text = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                [&name](const char* end) { return endsWith(name, end); });
  // A name holding ".prt" or ".vtc" anywhere, such as "run1.vtc_3DMC.sdm", is not treated as a
  // confound file.
  if (!text || name.find(".prt") != std::string::npos || name.find(".vtc") != std::string::npos) {
    return false;
  }
  static constexpr std::pair<const char*, StudyKind> kMarkers[] = {
      {"_3dmc", StudyKind::Motion},
      {"_hr", StudyKind::HeartRate},
      {"_rvt", StudyKind::Respiration}};
  // The markers are tried in this order and may appear anywhere in the lowered name:
  // "run1_3dmc_hr.txt" is Motion.
  for (const auto& [marker, markerKind] : kMarkers) {
    if (name.find(marker) != std::string::npos) {
      kind = markerKind;
      return true;
    }
  }
  return false;
}

bool scanStudy(const fs::path& root, const ConfoundKinds& kinds, std::vector<StudyFolder>& folders,
               std::string& error) {
  std::error_code code;
  if (!fs::is_directory(root, code)) {
    error = fileio::narrowPath(root) + " is not a folder";
    return false;
  }
  std::map<fs::path, std::vector<StudyFile>> byFolder;
  // Subfolders that cannot be opened are skipped instead of failing the walk. An error opening
  // root itself is reported below.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, code);
  if (code) {
    error = fileio::narrowPath(root) + " cannot be read: " + code.message();
    return false;
  }
  for (const fs::recursive_directory_iterator end; it != end; it.increment(code)) {
    if (code) break;
    const fs::path& path = it->path();
    const std::string name = fileio::narrowPath(path.filename());
    if (it->is_directory(code)) {
      // The hidden folder is not entered. It is skipped itself by the continue, like every other
      // folder entry.
      if (!name.empty() && name.front() == '.') it.disable_recursion_pending();
      continue;
    }
    StudyKind kind;
    if (name.empty() || !it->is_regular_file(code) || !studyKindOf(name, kind)) continue;
    if (!wanted(kind, kinds)) continue;
    byFolder[path.parent_path()].push_back(
        StudyFile{path, fileio::narrowPath(path.stem()), kind});
  }
  if (code) {
    error = fileio::narrowPath(root) + " cannot be read to its end: " + code.message();
    return false;
  }
  folders.clear();
  for (auto& [folder, files] : byFolder) {
    // Files are sorted before derived matrices are filtered, so the kept files stay in natural
    // name order. isDerived is given the whole unfiltered list.
    std::sort(files.begin(), files.end(), [](const StudyFile& a, const StudyFile& b) {
      return naturalLess(fileio::narrowPath(a.path.filename()), fileio::narrowPath(b.path.filename()));
    });
    std::vector<StudyFile> kept;
    for (const StudyFile& file : files) {
      // Protocols and VTCs are never removed. Only confound kinds can be dropped as derived.
      if (file.kind == StudyKind::Protocol || file.kind == StudyKind::Vtc ||
          !isDerived(file, files)) {
        kept.push_back(file);
      }
    }
    folders.push_back(StudyFolder{folder, std::move(kept)});
  }
  // The map orders folders by path comparison. This re-sort gives natural order instead: "run2"
  // before "run10".
  std::sort(folders.begin(), folders.end(), [](const StudyFolder& a, const StudyFolder& b) {
    return naturalLess(a.path.generic_string(), b.path.generic_string());
  });
  return true;
}

bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t iEnd = i;
      std::size_t jEnd = j;
      while (iEnd < a.size() && isDigit(a[iEnd])) ++iEnd;
      while (jEnd < b.size() && isDigit(b[jEnd])) ++jEnd;
      // Leading zeros count for nothing; the longer run of the rest is the larger number.
      std::size_t iStart = i;
      std::size_t jStart = j;
      while (iStart + 1 < iEnd && a[iStart] == '0') ++iStart;
      while (jStart + 1 < jEnd && b[jStart] == '0') ++jStart;
      const std::size_t iLength = iEnd - iStart;
      const std::size_t jLength = jEnd - jStart;
      // A longer run without leading zeros means a larger number. For "run2" and "run10", lengths
      // 1 and 2 give true. Equal lengths are compared digit by digit.
      if (iLength != jLength) return iLength < jLength;
      const int compared = a.compare(iStart, iLength, b, jStart, jLength);
      if (compared != 0) return compared < 0;
      i = iEnd;
      j = jEnd;
      continue;
    }
    // Non-digit bytes are compared as unsigned, so bytes above 127 sort after ASCII letters.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // When one text runs out, the one with fewer characters left comes first. Equal leftovers fall
  // back to plain comparison, so "run02" and "run2", equal by value, still order strictly ("run02"
  // first).
  return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

}  // namespace folwyn_tools
