// Fuzz target of the file list: the input is written to a file that a whole run of the batch
// driver reads, through an in-process host that answers every dialog and saves nothing (so the
// run writes no file and merges nothing). Checked: the list's entries as readFileList returns
// them (each is logged whole as written, classified by the text it was written as, and names
// the file of the list's folder when relative, in a path that fits a path buffer), and the
// grouping of the run: one link per protocol entry followed by its VTC, the protocol's file name
// in each header, and the design-matrix name of each group.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_driver.h"
#include "batch/file_list.h"
#include "design/path_names.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/scripted_host.h"

namespace {

// The entries of the list as the reader returns them, with their checks.
std::vector<ListEntry> checkedEntries(const std::string& path) {
  installRecordingLog();
  fuzzLog().clear();
  int declared = 0;
  std::vector<ListEntry> entries;
  fuzzCheck(readFileList(path.c_str(), declared, entries), "a readable list was not read");
  const std::vector<std::string>& log = fuzzLog();
  fuzzCheck(log.size() >= 3 && log[0] == "Number of PRT-VTC pairs: " + std::to_string(declared) &&
                log[1] == "Reading filenames...",
            "opening lines of the list");
  // After the opening lines: every word, skipped ones as their line (after the word when the
  // word is skipped for its path from the list's folder), then the end. An entry may read like
  // a skip line, so each line is first taken as the next entry.
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  const std::string kTooLong = "Entry too long (more than 511 characters), skipped.";
  std::size_t next = 0;
  for (std::size_t i = 2; i + 1 < log.size(); ++i) {
    if (next < entries.size() && log[i] == entries[next].written) {
      ++next;
      continue;
    }
    const bool skippedForItsPath = log[i + 1] == kTooLong && folder.size() + log[i].size() > 511;
    fuzzCheck(log[i] == kTooLong || log[i] == "Entry holds a NUL character, skipped." ||
                  skippedForItsPath,
              "an entry not logged whole");
  }
  fuzzCheck(next == entries.size(), "entries and their log lines differ");
  fuzzCheck(log.back() == "^" || log.back().size() < 2, "last line of the list");
  for (const ListEntry& entry : entries) {
    const std::string& written = entry.written;
    fuzzCheck(written.size() >= 2 && entry.path.size() <= 511, "entry length");
    const bool absolute =
        written[0] == '/' || written[0] == '\\' ||
        (std::isalpha(static_cast<unsigned char>(written[0])) != 0 && written[1] == ':');
    fuzzCheck(entry.path == (absolute ? written : folder + written), "path of an entry");
    fuzzCheck(entry.kind == classifyListEntry(written) &&
                  entry.kind == classifyListEntry(written.c_str()),
              "an entry classified by text other than as written");
    fuzzCheck(std::strlen(entry.path.c_str()) == entry.path.size(), "a path the host sees cut");
  }
  return entries;
}

// The design-matrix name of a group whose protocol is task.prt: the VTC path and the protocol's
// name composed, without the composed extension, then ".sdm".
std::string designMatrixName(const std::string& vtcPath) {
  return removeExtension(composeTargetName(vtcPath, "task", '_').c_str()) + ".sdm";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string path = FuzzFolder::instance().write("filelist.txt", text);
  const std::vector<ListEntry> entries = checkedEntries(path);

  std::vector<std::string> links;
  std::vector<std::string> headerNames;
  std::vector<std::string> saved;
  for (std::size_t p = 0; p < entries.size(); ++p) {
    if (entries[p].kind != ProtocolEntry) continue;
    if (p + 1 >= entries.size() || entries[p + 1].kind != VtcEntry) continue;
    links.push_back("nzLinkVTCToCurrentVMR(" + entries[p + 1].path + ",1)");
    const std::string name = extractFileName(entries[p].written.c_str(), false, false).value_or("");
    if (name.size() > 255) continue;
    headerNames.push_back(name);
    const std::string sdm = designMatrixName(entries[p + 1].path);
    if (sdm.size() <= 511) saved.push_back(sdm);
  }

  ScriptedHost host;
  host.yesNoAnswers = {1, 0, 1};
  host.fileAnswer = path;
  host.saveResult = 0;
  fuzzCheck(runBatch(), "the run returned false");
  fuzzCheck(host.callsOf("nzLinkVTCToCurrentVMR") == links, "linked VTCs");
  fuzzCheck(host.headerProtocolNames == headerNames, "protocol names in the headers");
  fuzzCheck(host.savedNames == saved, "design-matrix names");
  fuzzCheck(!host.log.empty() && host.log.back() == "Finished.\n", "last line of the run");
  return 0;
}
