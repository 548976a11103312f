#include "fileio/native_path.h"

namespace fileio {

// POSIX paths are bytes: nothing to convert.
std::filesystem::path nativePath(const std::string& text) {
  return std::filesystem::path(text);
}

std::string narrowPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace fileio
