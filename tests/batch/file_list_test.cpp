/*
 * Checks readFileList against list files written on disk: the count read from the first word, the
 * entries kept and resolved against the list's folder, the words skipped, and each log line handed
 * to the fake host. Each test writes its list in a fresh temporary folder with a FakeHost in scope
 * to record the log. The tests then compare the entries as written, or the ListEntry fields, with
 * expected values. listFolder, protocolGroups and classifyListEntry are checked on their own
 * inputs.
 */
#include "batch/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_entries.h"

namespace {

using Log = std::vector<std::string>;

struct ListRead {
  bool ok = false;
  // Starts at -999 so a test can see that readFileList sets the count: an empty file reads as 0,
  // not as the starting value.
  int count = -999;
  std::vector<ListEntry> list;
  std::vector<std::string> entries;  // as written
  Log log;
};

void writeTextFile(const std::string& path, const std::string& content) {
  // Binary mode keeps "\r\n" and every other byte exactly as given, so the layout tests read the
  // bytes they wrote.
  std::ofstream(path, std::ios::binary) << content;
}

// Reads content as a list in a folder of its own.
ListRead readList(const std::string& content) {
  // The host stays alive across the read, and its log is copied out before it and the folder go
  // out of scope.
  FakeHost host;
  TempDir dir;
  ListRead result;
  result.ok = readFileList(dir.write("list.txt", content).c_str(), result.count, result.list);
  result.entries = writtenEntries(result.list);
  result.log = FakeHost::log();
  return result;
}

TEST(ReadFileList, WorkedExample) {
  ListRead read = readList(
      "2\n/data/s01/run1.prt\n/data/s01/run1.vtc\n/data/s01/run1_3DMC.sdm\n"
      "/data/s01/run1_HR.rtc\n/data/s01/run2.prt\n/data/s01/run2.vtc\n/data/s01/run2_RVT.sdm\n");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.count, 2);
  const std::vector<std::string> expected = {"/data/s01/run1.prt",      "/data/s01/run1.vtc",
                                             "/data/s01/run1_3DMC.sdm", "/data/s01/run1_HR.rtc",
                                             "/data/s01/run2.prt",      "/data/s01/run2.vtc",
                                             "/data/s01/run2_RVT.sdm"};
  EXPECT_EQ(read.entries, expected);
  // The log opens with the count line and "Reading filenames...", then has each entry as written,
  // and ends with "^" when the list runs to the end of the file.
  Log log = {"Number of PRT-VTC pairs: 2", "Reading filenames..."};
  log.insert(log.end(), expected.begin(), expected.end());
  log.push_back("^");
  EXPECT_EQ(read.log, log);
}

TEST(ReadFileList, Layouts) {
  struct Case {
    const char* name;
    std::string content;
    int count;
    std::vector<std::string> entries;
    std::string lastLog;
  };
  // The count comes from the first word only and never limits the entries: a count of 1 still
  // keeps two paths. Tabs, CR and line breaks all act as blanks, and an unclosed quote ends at the
  // line end. A one-character word stops the reading and is itself the last log line instead of
  // "^". Leading digits glued to a word become the count ("12run1.prt" gives 12 and "run1.prt"),
  // and a count too large saturates at 2147483647.
  const Case cases[] = {
      {"only the count", "0\n", 0, {}, "^"},
      {"empty file", "", 0, {}, "^"},
      {"line structure carries no meaning",
       " 3\ta.prt  b.vtc\r\n\r\n\tc_HR.rtc",
       3,
       {"a.prt", "b.vtc", "c_HR.rtc"},
       "^"},
      {"a one-character word ends the list", "1 a.prt x b.vtc", 1, {"a.prt"}, "x"},
      {"unquoted blank splits a path",
       "1 C:\\My Data\\run1.prt",
       1,
       {"C:\\My", "Data\\run1.prt"},
       "^"},
      {"quoted path keeps its blanks",
       "1 \"C:\\My Data\\run1.prt\" next.vtc",
       1,
       {"C:\\My Data\\run1.prt", "next.vtc"},
       "^"},
      {"quote without its end runs to the line end",
       "1 \"/my data/a.prt\r\nb.vtc",
       1,
       {"/my data/a.prt", "b.vtc"},
       "^"},
      {"no count: leading digits become the count", "12run1.prt", 12, {"run1.prt"}, "^"},
      {"no count at all", "/data/run1.prt", 0, {"/data/run1.prt"}, "^"},
      {"signed count", "-2 a.prt", -2, {"a.prt"}, "^"},
      {"count out of range saturates", "99999999999 a.prt", 2147483647, {"a.prt"}, "^"},
  };
  for (const Case& c : cases) {
    ListRead read = readList(c.content);
    ASSERT_TRUE(read.ok) << c.name;
    EXPECT_EQ(read.count, c.count) << c.name;
    EXPECT_EQ(read.entries, c.entries) << c.name;
    EXPECT_EQ(read.log.back(), c.lastLog) << c.name;
  }
}

TEST(ReadFileList, AWordTooLongIsSkippedNeverCut) {
  // 511 characters is the most a path may hold (kPathSize 512 with its NUL); tooLong is one more.
  const std::string longest = "/" + std::string(510, 'a');
  const std::string tooLong(512, 'b');
  ListRead read = readList("2 " + longest + " " + tooLong + " c.prt");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.entries, (std::vector<std::string>{longest, "c.prt"}));
  // A word too long in itself is logged only as the skip message, never as its text, and the next
  // word is read as usual.
  const Log expected = {"Number of PRT-VTC pairs: 2",
                        "Reading filenames...",
                        longest,
                        "Entry too long (more than 511 characters), skipped.",
                        "c.prt",
                        "^"};
  EXPECT_EQ(read.log, expected);

  // Quotes do not lift the limit: a quoted 600-character path is skipped too.
  ListRead quoted = readList("1 \"" + std::string(600, 'q') + "\" d.vtc");
  EXPECT_EQ(quoted.entries, (std::vector<std::string>{"d.vtc"}));
}

TEST(ReadFileList, UnreadableListReportsAndReadsNothing) {
  FakeHost host;
  TempDir dir;
  int count = 5;
  std::vector<ListEntry> entries;
  // The "%d" in the name checks that the path is logged as plain text and never read as a format
  // conversion.
  const std::string missing = dir.file("missing%d.txt");
  EXPECT_FALSE(readFileList(missing.c_str(), count, entries));
  // A folder opens on some systems but cannot be read.
  EXPECT_FALSE(readFileList(dir.path().string().c_str(), count, entries));
  // Neither failure adds an entry, and each logs one line naming the path it tried.
  EXPECT_TRUE(entries.empty());
  const Log expected = {"Unable to open the file list: " + missing,
                        "Unable to open the file list: " + dir.path().string()};
  EXPECT_EQ(FakeHost::log(), expected);
}

// A relative entry names a file in the list's folder; the list's folder changes neither the
// entry's class nor its logged text.
TEST(ReadFileList, RelativeEntriesAreReadFromTheListsFolder) {
  FakeHost host;
  TempDir dir;
  // A folder whose name holds every mark: only the entries as written decide.
  const std::string folder = dir.file("old.prt_HR_RVT.rtc") + "/";
  const std::string list = folder + "list.txt";
  std::filesystem::create_directory(folder);
  writeTextFile(list,
                "3 run1/task.prt run1/run1.vtc run1_3DMC.sdm notes.txt /abs/b.prt "
                "\\\\server\\c.vtc C:rel.prt d:\\d.vtc 1:x.prt\n");
  int count = 0;
  std::vector<ListEntry> entries;
  ASSERT_TRUE(readFileList(list.c_str(), count, entries));
  struct Expected {
    std::string written;
    std::string path;
    ListEntryKind kind;
  };
  // Entries that start with '/', '\', or a letter and a colon stay as written. Any other entry is
  // prefixed with the list's folder, "1:x.prt" included, since a digit comes before its colon.
  // "notes.txt" holds no mark and is kept as OtherEntry.
  const Expected expected[] = {
      {"run1/task.prt", folder + "run1/task.prt", ProtocolEntry},
      {"run1/run1.vtc", folder + "run1/run1.vtc", VtcEntry},
      {"run1_3DMC.sdm", folder + "run1_3DMC.sdm", MotionEntry},
      {"notes.txt", folder + "notes.txt", OtherEntry},
      {"/abs/b.prt", "/abs/b.prt", ProtocolEntry},
      {"\\\\server\\c.vtc", "\\\\server\\c.vtc", VtcEntry},
      {"C:rel.prt", "C:rel.prt", ProtocolEntry},
      {"d:\\d.vtc", "d:\\d.vtc", VtcEntry},
      {"1:x.prt", folder + "1:x.prt", ProtocolEntry},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].written, expected[i].written);
    EXPECT_EQ(entries[i].path, expected[i].path);
    EXPECT_EQ(entries[i].kind, expected[i].kind) << expected[i].written;
  }
  // Logged as written.
  const Log& log = FakeHost::log();
  EXPECT_EQ(Log(log.begin() + 2, log.begin() + 4), (Log{"run1/task.prt", "run1/run1.vtc"}));
}

TEST(ReadFileList, ListFolderIsThePathUpToItsLastSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"/data/study/list.txt", "/data/study/"},
      {"C:\\study\\run lists\\list.txt", "C:\\study\\run lists\\"},
      {"C:\\study/mixed\\list.txt", "C:\\study/mixed\\"},
      {"list.txt", ""},
      {"C:list.txt", ""},
  };
  // The folder keeps its trailing separator, and either '/' or '\' counts as one. A drive's colon
  // does not, so "C:list.txt" gives an empty folder.
  for (const auto& [path, folder] : cases) EXPECT_EQ(listFolder(path), folder) << path;
}

// With no separator in the list's path, the entries stay as written: they are read from the
// current folder, as the list itself was.
TEST(ReadFileList, AListNamedWithoutAFolderKeepsItsEntries) {
  FakeHost host;
  TempDir dir;
  writeTextFile(dir.file("list.txt"), "1 run1/task.prt run1/run1.vtc");
  // The working folder is restored before any assertion runs, so a failing check cannot leave
  // later tests inside the temporary folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  int count = 0;
  std::vector<ListEntry> entries;
  const bool read = readFileList("list.txt", count, entries);
  std::filesystem::current_path(previous);
  ASSERT_TRUE(read);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, "run1/task.prt");
  EXPECT_EQ(entries[1].path, "run1/run1.vtc");
}

// A relative entry that would name a path of more than 511 characters from the list's folder is
// skipped after its own log line; one that reaches exactly 511 is kept.
TEST(ReadFileList, ARelativeEntryTooLongFromTheListsFolderIsSkipped) {
  FakeHost host;
  TempDir dir;
  const std::string list = dir.file("list.txt");
  // folderLength counts the folder with its trailing separator, so fits reaches exactly 511
  // characters once joined and over reaches 512.
  const std::size_t folderLength = list.size() - std::string("list.txt").size();
  const std::string fits = std::string(511 - folderLength - 4, 'f') + ".prt";
  const std::string over = std::string(512 - folderLength - 4, 'o') + ".vtc";
  writeTextFile(list, "2 " + fits + " " + over + " /abs/" + over + "\n");
  int count = 0;
  std::vector<ListEntry> entries;
  ASSERT_TRUE(readFileList(list.c_str(), count, entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path.size(), 511u);
  EXPECT_EQ(entries[1].path, "/abs/" + over);
  // Unlike a word too long in itself, the entry too long only with its folder is logged as written
  // before its skip message. The same name given as an absolute path is kept.
  const Log expected = {"Number of PRT-VTC pairs: 2",
                        "Reading filenames...",
                        fits,
                        over,
                        "Entry too long (more than 511 characters), skipped.",
                        "/abs/" + over,
                        "^"};
  EXPECT_EQ(FakeHost::log(), expected);
}

// A byte order mark is skipped at the very start of the list only; elsewhere its bytes belong to
// the word they start.
TEST(ReadFileList, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  ListRead read = readList(mark + "2\r\n/d/a.prt\r\n/d/a.vtc\r\n" + mark + "/d/b.prt\r\n");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.count, 2);
  // The later mark stays in its word, and that word still classifies as a protocol because ".prt"
  // is found inside it.
  EXPECT_EQ(read.entries, (std::vector<std::string>{"/d/a.prt", "/d/a.vtc", mark + "/d/b.prt"}));
  EXPECT_EQ(read.list[2].kind, ProtocolEntry);

  // With the mark before a path there is no count, so the count is 0; a file holding only the mark
  // gives no entries.
  ListRead noCount = readList(mark + "/d/a.prt");
  EXPECT_EQ(noCount.count, 0);
  EXPECT_EQ(noCount.entries, (std::vector<std::string>{"/d/a.prt"}));
  EXPECT_EQ(readList(mark).entries, (std::vector<std::string>{}));
}

TEST(ProtocolGroups, EachRunsToTheNextProtocol) {
  // x.vtc comes before any protocol and belongs to no group. Each group runs from its protocol's
  // index up to, but not including, the next protocol or the end: a.prt at 1 ends at 4, and b.prt,
  // followed at once by c.prt, covers only itself (4 to 5).
  const std::vector<ListEntry> entries = {
      {"x.vtc", "x.vtc", VtcEntry},      {"a.prt", "a.prt", ProtocolEntry},
      {"a.vtc", "a.vtc", VtcEntry},      {"a_HR.rtc", "a_HR.rtc", HeartRateEntry},
      {"b.prt", "b.prt", ProtocolEntry}, {"c.prt", "c.prt", ProtocolEntry},
      {"c.vtc", "c.vtc", VtcEntry}};
  const std::vector<ProtocolGroup> groups = protocolGroups(entries);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].protocol, 1u);
  EXPECT_EQ(groups[0].end, 4u);
  EXPECT_EQ(groups[1].protocol, 4u);
  EXPECT_EQ(groups[1].end, 5u);
  EXPECT_EQ(groups[2].protocol, 5u);
  EXPECT_EQ(groups[2].end, 7u);
  EXPECT_TRUE(protocolGroups({}).empty());
}

TEST(ClassifyListEntry, FirstMarkFoundAnywhereWins) {
  struct Case {
    const char* entry;
    ListEntryKind kind;
  };
  // Marks are matched case-sensitively anywhere in the text. ".prt" in a folder name makes a
  // protocol though the name ends in ".vtc", "_3DMC" wins over a later "_HR", and "_HRF" still
  // holds "_HR"; ".PRT" and "_3dmc" match nothing.
  const Case cases[] = {
      {"/data/s01/run1.prt", ProtocolEntry},
      {"/data/x.prt.old/run1.vtc", ProtocolEntry},
      {"/data/run1.vtc", VtcEntry},
      {"/data/run1_3DMC_HR.sdm", MotionEntry},
      {"/data/design_HRF.sdm", HeartRateEntry},
      {"/data/run1_RVT.rtc", RespirationEntry},
      {"/data/run1.PRT", OtherEntry},
      {"/data/run1_3dmc.sdm", OtherEntry},
      {"", OtherEntry},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyListEntry(c.entry), c.kind) << c.entry;
}

}  // namespace
