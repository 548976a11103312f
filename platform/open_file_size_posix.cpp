#include <sys/stat.h>

#include <cstdio>

#include "platform/open_file_size.h"

namespace {

#if defined(__GLIBC__) && defined(__x86_64__)
// fstat is a function of the C library only since glibc 2.33 (symbol version GLIBC_2.33), which
// older systems lack. Before, <sys/stat.h> made every fstat a call of __fxstat with the version
// of struct stat (1 on x86-64); every glibc keeps that function, under its first version, for
// the programs built so. Called the same way it gives what fstat gives, and the library loads
// on every glibc since 2.17.
extern "C" int __fxstat(int layoutVersion, int descriptor, struct stat* status) noexcept;
constexpr int kStatLayoutVersion = 1;

int statusOf(int descriptor, struct stat& status) {
  return __fxstat(kStatLayoutVersion, descriptor, &status);
}
#else
int statusOf(int descriptor, struct stat& status) {
  return fstat(descriptor, &status);
}
#endif

}  // namespace

bool openFileSize(std::FILE* file, std::uintmax_t& size) {
  if (file == nullptr) return false;
  struct stat status {};
  if (statusOf(fileno(file), status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    return false;
  }
  size = static_cast<std::uintmax_t>(status.st_size);
  return true;
}
