/*
 * Reads a file whole into a string once its size passes a limit. Writes a file by first checking
 * the target's folder, then writing a ".partial" file beside the target and renaming it over the
 * target. Each failure becomes a short reason through one error-condition mapping. errno is
 * cleared before each stream step, so a stale value from an earlier call is never reported.
 */
#include "fileio/whole_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "fileio/native_path.h"

namespace fileio {
namespace {

namespace fs = std::filesystem;

// The folder path names, as the user wrote it: the path up to its last separator.
std::string folderOf(const std::string& path) {
  // Both separators count, so "a\\b/c" gives "a\\b"; a bare name gives the empty text, which
  // placeProblem skips.
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

// Why a file could not be made, written or put in place, in the words of the tools.
std::string reason(std::error_condition condition) {
  if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted) {
    return "permission denied";
  }
  if (condition == std::errc::no_space_on_device) return "the disk is full";
  if (condition == std::errc::read_only_file_system) return "the file system is read-only";
  if (condition == std::errc::filename_too_long) return "its name is too long";
  if (condition == std::errc::is_a_directory) return "it is a folder";
  if (condition == std::errc::no_such_file_or_directory) return "its folder does not exist";
  std::string message = condition.message();
  if (message.empty() || condition.value() == 0) return "the system refused it";
  // A leading capital is lowered so the message reads on after the colon in "cannot write path:
  // ...".
  if (message.front() >= 'A' && message.front() <= 'Z') message.front() += 'a' - 'A';
  return message;
}

std::string reasonOfErrno(int number) {
  return reason(std::generic_category().default_error_condition(number));
}

// Why nothing can be written at path at all, before a temporary file is made: its folder does not
// exist or is no folder, or path is a folder itself. Empty when none of these holds.
std::string placeProblem(const std::string& path, const fs::path& target) {
  std::error_code error;
  const std::string folder = folderOf(path);
  if (!folder.empty()) {
    // Errors are swallowed into error, so a folder whose status cannot be read reports as not
    // existing.
    const fs::file_status status = fs::status(target.parent_path(), error);
    if (!fs::exists(status)) return "folder " + folder + " does not exist";
    if (!fs::is_directory(status)) return folder + " is not a folder";
  }
  if (fs::is_directory(target, error)) return "it is a folder";
  return std::string();
}

}  // namespace

WholeRead readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes) {
  std::ifstream in(nativePath(path), std::ios::binary);
  if (!in) return WholeRead::CannotOpen;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 when the end cannot be reached; that counts as a read failure, not an open
  // failure.
  if (size < 0) return WholeRead::CannotRead;
  if (static_cast<std::uint64_t>(size) > maxBytes) return WholeRead::TooLarge;
  std::string read(static_cast<std::size_t>(size), '\0');
  in.read(read.data(), size);
  // Fewer bytes than measured means the read stopped early; bytes then stays untouched.
  if (in.gcount() != size) return WholeRead::CannotRead;
  bytes = std::move(read);
  return WholeRead::Read;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  const fs::path target = nativePath(path);
  if (target.empty()) {
    error = "cannot write " + path + ": its name has no form in the code page of the process";
    return false;
  }
  const std::string problem = placeProblem(path, target);
  if (!problem.empty()) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  fs::path temporary = target;
  // The temporary file sits in the target's folder, so the rename stays within that folder.
  temporary += ".partial";
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + path + ": " + reasonOfErrno(errno);
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    errno = 0;
    // Closing flushes the buffer, and a full disk may only show here, so the stream is checked
    // after the close.
    out.close();
    if (!out) {
      const int written = errno;
      std::error_code ignored;
      fs::remove(temporary, ignored);
      error = "cannot write " + path + ": " + reasonOfErrno(written);
      return false;
    }
  }
  std::error_code renamed;
  // On failure the target keeps its old content, and the partial file is removed.
  fs::rename(temporary, target, renamed);
  if (renamed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    error = "cannot replace " + path + ": " + reason(renamed.default_error_condition());
    return false;
  }
  return true;
}

}  // namespace fileio
