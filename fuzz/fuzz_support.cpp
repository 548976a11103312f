/*
 * Gives the fuzz targets a folder of their own under the system temporary folder, a check that
 * aborts with a message, padding that moves an input across a 64 KiB block end, a whole-file
 * reader and a recording log. FuzzFolder is a function-local static: it is built on the first
 * instance() call and destroyed at exit, and destroying it removes the folder and all it holds.
 * write, clear and count all work on its path_. installRecordingLog points the host table's log
 * and message box at recordLog, whose lines pile up in the vector fuzzLog() returns until a caller
 * clears it.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "plugin/host_api.h"

void fuzzCheck(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

FuzzFolder& FuzzFolder::instance() {
  static FuzzFolder folder;
  return folder;
}

FuzzFolder::FuzzFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    // The first free name, and no process id in it: the fuzzer takes the bytes that the code
    // compares into its mutations, paths among them, so a run of a fixed seed is repeatable only
    // when its paths are the same every time.
    char name[40];
    std::snprintf(name, sizeof name, "folwyn-fuzz-%03d", attempt);
    std::filesystem::path candidate = base / name;
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
    // Aborts once name 999 is taken as well, so at most 1000 names are tried. Any failure, an
    // existing folder or another error, moves on to the next number.
    fuzzCheck(attempt < 999, "no temporary folder");
  }
}

FuzzFolder::~FuzzFolder() {
  std::error_code error;
  // The error_code overload keeps removal at exit from throwing.
  std::filesystem::remove_all(path_, error);
}

std::string FuzzFolder::write(const std::string& name, std::string_view bytes) const {
  const std::string path = file(name);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  fuzzCheck(out != nullptr, "cannot create an input file");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose runs before the check in every case, so the handle is always closed; a short write or a
  // failed flush both end the run.
  fuzzCheck(std::fclose(out) == 0 && written, "cannot write an input file");
  return path;
}

void FuzzFolder::clear() const {
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    std::error_code error;
    // Errors are ignored here; the folder itself stays.
    std::filesystem::remove_all(entry.path(), error);
  }
}

std::size_t FuzzFolder::count() const {
  std::size_t entries = 0;
  for (auto it = std::filesystem::directory_iterator(path_);
       it != std::filesystem::directory_iterator(); ++it) {
    ++entries;
  }
  return entries;
}

std::string straddlingBlocks(std::string_view bytes) {
  constexpr std::size_t kBlock = 64 * 1024;
  // Even sizes, and halves of 64 KiB or more, come back unchanged. For size n the padding is 65536
  // - n/2 spaces, so input byte n/2 lands at offset 65536. For n = 7: 65533 spaces, bytes 0..2
  // fill offsets 65533..65535, and byte 3 starts the second block.
  if (bytes.size() % 2 == 0 || bytes.size() / 2 >= kBlock) return std::string(bytes);
  std::string padded(kBlock - bytes.size() / 2, ' ');
  // Turns every hundredth padding character into a line end, giving lines of 99 spaces.
  for (std::size_t i = 99; i < padded.size(); i += 100) padded[i] = '\n';
  return padded.append(bytes);
}

bool readWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  // False only when the file cannot be opened; content is then left as it was.
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  content = text.str();
  return true;
}

namespace {

int recordLog(const char* text) {
  // A null text is recorded as "<null>"; the function always reports 1.
  fuzzLog().push_back(text != nullptr ? text : "<null>");
  return 1;
}

}  // namespace

std::vector<std::string>& fuzzLog() {
  static std::vector<std::string> entries;
  return entries;
}

void installRecordingLog() {
  hostApi.nzLogText = recordLog;
  hostApi.nzMessageBox = recordLog;
}
