/*
 * Builds a study's file list in this order: parse options, scan the study (scanStudy), pair each
 * folder (pairFolder), format entries relative to the list's folder, write the file atomically,
 * print a table, then re-read and check it (checkFileList, printCheck). Any problem before the
 * write, such as an ambiguity, no groups, or an entry with a double quote, returns 2 and leaves
 * the output untouched. Entries use paths relative to the list's folder. Printed names use paths
 * relative to the current folder.
 */
#include "tools/list/list_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/native_path.h"
#include "fileio/whole_file.h"
#include "tools/check/check_command.h"
#include "tools/list/pairing.h"
#include "tools/list/study_scan.h"

namespace folwyn_tools {

// The exit statuses given here match the values listCommand returns: kNoList for 2, and otherwise
// whatever printCheck reports.
const ToolHelp kListHelp = {
    "folwyn-list",
    "makes the file list of a study from its folders: pairs each protocol with the VTC of its "
    "folder (by the longest name part they share when the folder holds several), adds the "
    "confound files of that VTC, writes the list and checks it as folwyn-check does",
    "STUDY_FOLDER OUT_LIST [--confounds 3DMC,HR,RVT]",
    {
        {"--confounds KINDS",
         "the confound kinds to list, any of 3DMC, HR and RVT separated by commas, or none "
         "(default: all three)"},
    },
    "folwyn-list study study/filelist.txt --confounds 3DMC",
    "0 the list was written and nothing would stop a group, 1 the list was written and the "
    "check found problems, 2 no list was written",
};

namespace {

namespace fs = std::filesystem;

constexpr int kNoList = 2;

int usageError(const std::string& message, std::ostream& err) {
  err << "folwyn-list: " << message << "\n" << usageLine(kListHelp);
  return kNoList;
}

bool parseKinds(const std::string& text, ConfoundKinds& kinds) {
  // Starts with all three kinds off, so only the kinds named become true. The ConfoundKinds
  // defaults (all on) hold only when the option is absent.
  kinds = ConfoundKinds{false, false, false};
  // Only this exact lower-case spelling means none; the kind names below are upper-cased first, so
  // "3dmc,hr" is accepted.
  if (text == "none") return true;
  std::size_t start = 0;
  // The "<=" lets the text after the last comma be read. An empty text, an empty piece (as in
  // "HR," or "HR,,RVT") or any unknown word returns false. Repeating a kind is allowed.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string kind = text.substr(start, end - start);
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (kind == "3DMC") {
      kinds.motion = true;
    } else if (kind == "HR") {
      kinds.heartRate = true;
    } else if (kind == "RVT") {
      kinds.respiration = true;
    } else {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// The folder the list's relative entries start from.
fs::path listFolderOf(const fs::path& list) {
  std::error_code error;
  // Normalising before parent_path makes "./filelist.txt" yield the current folder instead of ".".
  // Errors from absolute are ignored, which leaves an empty path.
  return fs::absolute(list, error).lexically_normal().parent_path();
}

// A file's entry: relative to the list's folder with "/" between folders, or absolute when no
// relative path leads there (another drive).
std::string entryOf(const fs::path& file, const fs::path& listFolder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error).lexically_normal();
  fs::path relative = absolute.lexically_relative(listFolder);
  // lexically_relative gives an empty path when the two paths share no root (another drive), so
  // the absolute path is written instead.
  if (relative.empty()) relative = absolute;
  // generic_string turns "\" into "/", so lists made on Windows use the same separators as
  // elsewhere.
  return fileio::narrowPath(fs::path(relative.generic_string<fs::path::value_type>()));
}

// How a file is named in what the tool prints: its path relative to the current folder.
std::string shownPath(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error).lexically_normal();
  const fs::path relative = absolute.lexically_relative(fs::current_path(error));
  const fs::path& shown = relative.empty() ? absolute : relative;
  return fileio::narrowPath(fs::path(shown.generic_string<fs::path::value_type>()));
}

// The entry as the list holds it: in double quotes when it holds white space.
std::string listed(const std::string& entry) {
  // A tab or a space makes the entry be quoted. Entries that already hold a double quote never
  // reach here, because listCommand refuses them.
  return entry.find_first_of(" \t") == std::string::npos ? entry : "\"" + entry + "\"";
}

const char* kindMark(StudyKind kind) {
  switch (kind) {
    case StudyKind::Motion:
      return "3DMC";
    case StudyKind::HeartRate:
      return "HR";
    case StudyKind::Respiration:
      return "RVT";
    default:
      return "";
  }
}

std::string padded(const std::string& text, std::size_t width) {
  // Pads on the right only; text longer than width is returned whole, which is why the widths
  // below are first raised to the longest cell.
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

int listCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string studyPath;
  std::string listPath;
  ConfoundKinds kinds;
  // Options and positionals may come in any order. The first two positionals are the study and the
  // list; a third one is a usage error.
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--confounds") {
      // The kinds word is consumed by the ++i below. A missing or invalid word stops with status
      // 2.
      if (i + 1 >= argc || !parseKinds(argv[i + 1], kinds)) {
        return usageError("--confounds needs kinds out of 3DMC, HR and RVT (e.g. 3DMC,HR), or none",
                          err);
      }
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg, err);
    } else if (studyPath.empty()) {
      studyPath = arg;
    } else if (listPath.empty()) {
      listPath = arg;
    } else {
      return usageError("one study folder and one list only", err);
    }
  }
  if (studyPath.empty() || listPath.empty()) {
    return usageError("STUDY_FOLDER and OUT_LIST are needed", err);
  }

  std::vector<StudyFolder> folders;
  std::string error;
  if (!scanStudy(fileio::nativePath(studyPath), kinds, folders, error)) {
    err << "folwyn-list: " << error << "; no list written\n";
    return kNoList;
  }
  std::vector<PairedGroup> groups;
  std::vector<fs::path> withoutVtc;
  std::vector<fs::path> withoutProtocol;
  std::vector<std::string> ambiguities;
  // Groups keep the folders' order and each folder's protocol order, so the list's order follows
  // scanStudy's natural sort.
  for (const StudyFolder& folder : folders) {
    FolderPairing pairing = pairFolder(folder, shownPath);
    std::move(pairing.groups.begin(), pairing.groups.end(), std::back_inserter(groups));
    withoutVtc.insert(withoutVtc.end(), pairing.protocolsWithoutVtc.begin(),
                      pairing.protocolsWithoutVtc.end());
    withoutProtocol.insert(withoutProtocol.end(), pairing.vtcsWithoutProtocol.begin(),
                           pairing.vtcsWithoutProtocol.end());
    ambiguities.insert(ambiguities.end(), pairing.ambiguities.begin(), pairing.ambiguities.end());
  }
  // Ambiguities are checked before anything is written, so one uncertain file stops the whole list
  // and not just its group.
  if (!ambiguities.empty()) {
    for (const std::string& ambiguity : ambiguities) err << "folwyn-list: " << ambiguity << "\n";
    err << "folwyn-list: " << ambiguities.size()
        << " file(s) cannot be paired for sure: rename them so that each shares a part of its "
           "name with its own VTC only, or write the list by hand; no list written\n";
    return kNoList;
  }
  if (groups.empty()) {
    err << "folwyn-list: no protocol (*.prt) with a VTC (*.vtc) in its folder found in "
        << studyPath << "; no list written\n";
    return kNoList;
  }

  // The entries, each group's in list order: protocol, VTC, confound files.
  const fs::path listFolder = listFolderOf(fileio::nativePath(listPath));
  // The list starts with its group count. Each group then takes one line per entry: protocol, VTC,
  // then its confound files in kind order.
  std::string text = std::to_string(groups.size()) + "\n";
  std::vector<std::vector<std::string>> rows;
  for (const PairedGroup& group : groups) {
    std::vector<std::string> entries = {entryOf(group.protocol, listFolder),
                                        entryOf(group.vtc, listFolder)};
    std::string marks;
    for (const StudyFile& confound : group.confounds) {
      entries.push_back(entryOf(confound.path, listFolder));
      marks += (marks.empty() ? "" : " ") + std::string(kindMark(confound.kind));
    }
    for (const std::string& entry : entries) {
      // A quote can neither be written plainly nor inside the quotes that listed adds, so the run
      // stops before anything is written.
      if (entry.find('"') != std::string::npos) {
        err << "folwyn-list: " << entry
            << " holds a double quote, which a file list cannot hold; no list written\n";
        return kNoList;
      }
      text += listed(entry) + "\n";
    }
    // Each row keeps the quoted protocol and VTC as they appear in the list, and the kind marks
    // joined by spaces ("3DMC HR RVT"), or "-" when a group has no confound file.
    rows.push_back({listed(entries[0]), listed(entries[1]), marks.empty() ? "-" : marks});
  }
  // The whole text is written in one call, so on failure no part of the list is left in place.
  if (!fileio::writeFileAtomically(listPath, text, error)) {
    err << "folwyn-list: " << error << "\n";
    return kNoList;
  }

  out << "folwyn-list: " << groups.size() << " protocol group(s) from " << studyPath
      << " written to " << listPath << " (entries relative to its folder)\n";
  // The starting widths are the lengths of the "protocol" and "VTC" headings, so the headings
  // always fit their columns.
  std::size_t protocolWidth = 8;
  std::size_t vtcWidth = 3;
  for (const auto& row : rows) {
    protocolWidth = std::max(protocolWidth, row[0].size());
    vtcWidth = std::max(vtcWidth, row[1].size());
  }
  out << "  " << padded("protocol", protocolWidth) << "  " << padded("VTC", vtcWidth)
      << "  confound files\n";
  for (const auto& row : rows) {
    out << "  " << padded(row[0], protocolWidth) << "  " << padded(row[1], vtcWidth) << "  "
        << row[2] << "\n";
  }
  if (!withoutVtc.empty()) {
    out << "Protocols without a VTC in their folder (not listed):\n";
    for (const fs::path& path : withoutVtc) out << "  " << shownPath(path) << "\n";
  }
  if (!withoutProtocol.empty()) {
    out << "VTCs without a protocol (not listed):\n";
    for (const fs::path& path : withoutProtocol) out << "  " << shownPath(path) << "\n";
  }
  out << "\n";
  // The check reads the file back from disk rather than using the text built here, so it sees what
  // was actually written.
  const ListCheck check = checkFileList(listPath);
  if (!check.read) {
    err << "folwyn-list: " << check.error << "\n";
    return kNoList;
  }
  // printCheck's result becomes the exit status. The true argument and the reported values come
  // from printCheck, which is declared in check_command.h.
  return printCheck(check, listPath, true, out);
}

}  // namespace folwyn_tools
