#include "tools/common/native_path.h"

namespace folwyn_tools {

// POSIX paths are bytes: nothing to convert.
std::filesystem::path nativePath(const std::string& text) {
  return std::filesystem::path(text);
}

std::string narrowPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace folwyn_tools
