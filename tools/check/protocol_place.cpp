/*
 * Decides which protocol file the host would take for a group, and reports when it is not the
 * listed one. It takes the file name of the protocol entry and looks for a regular file of that
 * name in the VTC's folder, then, when the anatomical document is known, in that document's
 * folder; the first folder holding one decides. The file found is compared with the listed one,
 * first as the same file, then byte for byte, giving no finding, a note or a problem. When no file
 * is found, the problem names the folders searched.
 */
#include "tools/check/protocol_place.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "batch/file_list.h"
#include "design/path_names.h"
#include "fileio/native_path.h"

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

// Ends every finding in which the host finds no protocol at all.
constexpr char kNotConverted[] =
    "so the group is not converted (\"The stimulation protocol could not be retrieved.\")";

// The whole file as raw bytes, for comparing two files byte for byte.
std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<Finding> protocolPlaceFinding(const ListEntry& protocol, const ListEntry& vtc,
                                            const std::string& anatomical) {
  // The protocol's file name as written in the list; when none can be taken there is nothing to
  // look for and no finding.
  const std::string name =
      extractFileName(protocol.written.c_str(), false, false).value_or(std::string());
  if (name.empty()) return std::nullopt;
  const fs::path listed = fileio::nativePath(protocol.path);
  struct Folder {
    std::string path;   // with its last separator
    std::string shown;  // the same as the list or the command line writes it
    const char* what;
  };
  // The VTC's folder comes first, as the host searches it first; path is the resolved folder,
  // while shown keeps the list's spelling for messages.
  std::vector<Folder> folders = {{listFolder(vtc.path), listFolder(vtc.written), "its VTC"}};
  if (!anatomical.empty()) {
    folders.push_back({listFolder(anatomical), listFolder(anatomical), "the anatomical document"});
  }
  for (const Folder& folder : folders) {
    // The error-code overloads keep these file-system calls from throwing: a failed type check
    // counts as no file, and a failed equivalence falls through to the byte comparison.
    std::error_code error;
    const fs::path candidate = fileio::nativePath(folder.path + name);
    const std::string found = folder.shown + name;
    if (!fs::is_regular_file(candidate, error)) continue;
    // The same file reached through another path is the listed one, so nothing is reported.
    if (fs::equivalent(candidate, listed, error)) return std::nullopt;
    // A byte-identical copy changes nothing in the run, hence only a note.
    if (contentOf(candidate) == contentOf(listed)) {
      return Finding{Severity::Note, protocol.written,
                     std::string("is not the file the host takes: it takes ") + found +
                         ", of the same name in the folder of " + folder.what +
                         ", which holds the same protocol"};
    }
    return Finding{Severity::Problem, protocol.written,
                   std::string("is not the file the host takes: it takes ") + found +
                       ", another protocol of the same name in the folder of " + folder.what +
                       " (the host finds a protocol by its file name alone)"};
  }
  // Without the anatomical document only the VTC's folder could be searched, so the advice also
  // names --anatomical.
  if (anatomical.empty()) {
    return Finding{Severity::Problem, protocol.written,
                   std::string("is not in the folder of its VTC: the host finds a protocol by its "
                               "file name alone, in the folder of the VTC or of the anatomical "
                               "document, ") +
                       kNotConverted +
                       "; move it beside its VTC, or name the anatomical document with "
                       "--anatomical when the protocol lies in that document's folder"};
  }
  return Finding{Severity::Problem, protocol.written,
                 "is in neither the folder of its VTC nor that of the anatomical document (" +
                     anatomical +
                     "): the host finds a protocol by its file name alone, in those two folders, " +
                     kNotConverted};
}

}  // namespace folwyn_tools
