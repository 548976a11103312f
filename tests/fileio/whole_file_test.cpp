// A whole file that cannot be written: the error names the file the caller asked for (never the
// temporary one) and says why, and nothing is left behind.
#include "fileio/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeFile, AnOutputThatCannotBeWrittenIsNamedWithTheReason) {
  TempDir dir;
  const std::string folder = dir.path().string();
  dir.write("plain.txt", "a file, not a folder");
  fs::create_directory(dir.path() / "taken.html");
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {folder + "/nodir/out.html",
       "cannot write " + folder + "/nodir/out.html: folder " + folder + "/nodir does not exist"},
      {folder + "/plain.txt/out.html",
       "cannot write " + folder + "/plain.txt/out.html: " + folder + "/plain.txt is not a folder"},
      {folder + "/taken.html", "cannot write " + folder + "/taken.html: it is a folder"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(fileio::writeFileAtomically(c.path, "<html></html>", error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find(".partial"), std::string::npos) << error;
  }
  std::size_t entries = 0;
  for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator();
       ++it) {
    ++entries;
  }
  EXPECT_EQ(entries, 2u);  // plain.txt and the folder taken.html
}

// A folder no one may write into, not even the administrator: the kernel's own.
TEST(WholeFile, AFolderWithoutWritePermissionSaysPermissionDenied) {
  std::error_code error;
  if (!fs::is_directory("/sys", error)) GTEST_SKIP() << "no /sys here";
  std::string message;
  EXPECT_FALSE(fileio::writeFileAtomically("/sys/folwyn-report.html", "x", message));
  EXPECT_EQ(message, "cannot write /sys/folwyn-report.html: permission denied");
}

}  // namespace
