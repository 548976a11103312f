// The size of an open file, from the open file itself: regular files only.
#include "platform/open_file_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

TEST(OpenFileSize, GivesTheSizeOfARegularFileBeyond4GiB) {
  TempDir dir;
  const std::uintmax_t large = (std::uintmax_t{5} << 30) + 3;  // sparse: takes no space
  const struct {
    const char* name;
    std::uintmax_t size;
  } cases[] = {{"empty", 0}, {"small", 17}, {"large", large}};
  for (const auto& c : cases) {
    const std::string path = dir.write(c.name, "");
    std::filesystem::resize_file(path, c.size);
    File file(std::fopen(path.c_str(), "rb"));
    ASSERT_NE(file, nullptr) << c.name;
    std::uintmax_t size = 42;
    EXPECT_TRUE(openFileSize(file.get(), size)) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
  }
}

TEST(OpenFileSize, RefusesNoFileAndWhatIsNoRegularFile) {
  std::uintmax_t size = 42;
  EXPECT_FALSE(openFileSize(nullptr, size));
#if !defined(_WIN32)
  TempDir dir;
  // Opening a folder for reading succeeds on POSIX systems; its size is no file's size.
  File folder(std::fopen(dir.path().string().c_str(), "rb"));
  ASSERT_NE(folder, nullptr);
  EXPECT_FALSE(openFileSize(folder.get(), size));
  File device(std::fopen("/dev/null", "rb"));
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(openFileSize(device.get(), size));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  File pipeEnd(fdopen(ends[0], "rb"));
  close(ends[1]);
  ASSERT_NE(pipeEnd, nullptr);
  EXPECT_FALSE(openFileSize(pipeEnd.get(), size));
#endif
  EXPECT_EQ(size, 42u);
}

}  // namespace
