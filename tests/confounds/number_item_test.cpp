// Numbers as the readers and the merged writer take them from a file: short decimals are read in
// place from the scanner's block, everything else through the general conversion. Both ways must
// give the same numbers and refuse the same items, wherever an item lies against the block ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "confounds/confound_items.h"
#include "confounds/item_scanner.h"
#include "tests/confounds/temp_folder.h"

namespace {

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The numbers of text read one by one until the first refusal; "refused" is set by it.
std::vector<double> readNumbers(const std::string& text, bool& refused) {
  TempFolder folder;
  std::unique_ptr<std::FILE, Closer> file(std::fopen(folder.write("n.txt", text).c_str(), "rb"));
  ItemScanner scanner(file.get());
  std::vector<double> numbers;
  refused = false;
  try {
    for (;;) numbers.push_back(readNumberItem(scanner));
  } catch (const DamagedFile&) {
    refused = true;
  }
  return numbers;
}

// A number cut at a block end (its first digits taken as the whole number) or a token whose
// end was missed would give other values here.
TEST(NumberItem, ReadsNumbersLyingAcrossBlockEnds) {
  const std::size_t block = ItemScanner::kBlockSize;
  for (std::size_t before = block - 14; before <= block + 1; ++before) {
    bool refused = false;
    std::vector<double> numbers =
        readNumbers(std::string(before, ' ') + "-123.456789\t0.5e-3\r\n7", refused);
    EXPECT_EQ(numbers, (std::vector<double>{-123.456789, 0.5e-3, 7.0})) << before;
    EXPECT_TRUE(refused) << before;  // the end of the input
  }
}

// A number is the longest one at the start of the text; a rest of the token is the next item,
// and refused unless it is a number too. "parts" are the numbers that the item reads as; "rest"
// says that a rest that is no number follows them.
TEST(NumberItem, TakesTheLongestNumberAndLeavesTheRestForTheNextItem) {
  struct Case {
    const char* item;
    std::vector<double> parts;
    bool rest;
  };
  const Case cases[] = {
      {"0.013872", {0.013872}, false},
      {"+0.5", {0.5}, false},
      {"-0", {-0.0}, false},
      {"5.", {5.0}, false},
      {".5", {0.5}, false},
      {"1e5", {1e5}, false},
      {"1E-05", {1e-5}, false},
      {"1e0005", {1e5}, false},
      {"1e00005", {1e5}, false},
      {"12345678901234567890", {12345678901234567890.0}, false},
      {"9007199254740993", {9007199254740993.0}, false},
      {"1e-30", {1e-30}, false},
      // Values that touch, as the host writes them in fields of twelve characters.
      {"0.0265511-0.000412771", {0.0265511, -0.000412771}, false},
      {"0.0012345-1.23457e-05", {0.0012345, -1.23457e-05}, false},
      {"1e-05-0.0003", {1e-05, -0.0003}, false},
      {"-1.23457e+06-1.23457e+06", {-1.23457e+06, -1.23457e+06}, false},
      {"5+5", {5.0, 5.0}, false},
      {"1.2.3", {1.2, 0.3}, false},
      {"123456789012345678901234567890-1", {123456789012345678901234567890.0, -1.0}, false},
      // A rest that is no number is damage, however it came.
      {"1.5x", {1.5}, true},
      {"1e", {1.0}, true},
      {"1e+", {1.0}, true},
      {"1E5E5", {1e5}, true},
      {"1,5", {1.0}, true},
      {"0x10", {0.0}, true},
      {"0.5-", {0.5}, true},
      {"-", {}, true},
      {"nan", {}, true},
      {"inf", {}, true},
      {"-inf", {}, true},
      {"1e400", {}, true},
      {"1e-400", {}, true},
      {"--1", {}, true},
      {"+-1", {}, true},
  };
  const std::size_t block = ItemScanner::kBlockSize;
  for (const Case& c : cases) {
    const std::string item = c.item;
    std::vector<double> followed = c.parts;
    if (!c.rest) followed.push_back(1.0);
    // Within the block with an item after it; last in the file; ending right at a block end;
    // starting right before one.
    const std::pair<std::string, const std::vector<double>*> texts[] = {
        {" " + item + " 1", &followed},
        {" " + item, &c.parts},
        {std::string(block - item.size(), ' ') + item + " 1", &followed},
        {std::string(block - 2, ' ') + item + " 1", &followed},
    };
    for (const auto& [text, expected] : texts) {
      bool refused = false;
      std::vector<double> numbers = readNumbers(text, refused);
      ASSERT_TRUE(refused) << item;
      ASSERT_EQ(numbers.size(), expected->size()) << item << " in " << text.size() << " bytes";
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], (*expected)[i]) << item;
        EXPECT_EQ(std::signbit(numbers[i]), std::signbit((*expected)[i])) << item;
      }
    }
  }
}

// Touching numbers across a block end, at every offset of the seam.
TEST(NumberItem, ReadsTouchingNumbersAcrossBlockEnds) {
  const std::size_t block = ItemScanner::kBlockSize;
  const std::string row = "   0.0265511-0.000412771-1.23457e-05";
  for (std::size_t before = block - row.size(); before <= block; ++before) {
    bool refused = false;
    std::vector<double> numbers = readNumbers(std::string(before, ' ') + row, refused);
    EXPECT_EQ(numbers, (std::vector<double>{0.0265511, -0.000412771, -1.23457e-05})) << before;
  }
}

// A key or a name never starts inside a token: only numbers may touch.
TEST(NumberItem, OnlyANumberMayStartInsideAToken) {
  TempFolder folder;
  std::unique_ptr<std::FILE, Closer> file(
      std::fopen(folder.write("n.txt", "1.5Key 2 \"a\" 3\"b\" 4").c_str(), "rb"));
  ItemScanner scanner(file.get());
  EXPECT_EQ(readNumberItem(scanner), 1.5);
  EXPECT_TRUE(scanner.midToken());
  EXPECT_THROW(skipTokenItem(scanner), DamagedFile);
  EXPECT_THROW(readNameItem(scanner), DamagedFile);
  EXPECT_THROW(requireTokenEnd(scanner), DamagedFile);
}

}  // namespace
