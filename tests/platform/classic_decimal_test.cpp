// The exact conversions that the quick number paths leave to the system: the classic locale
// whatever locale the process or the thread has, the room of to_chars, the texts strtod would
// take but a decimal number is not.
#include "platform/classic_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstring>
#include <string>

#if !defined(_WIN32)
#include <locale.h>
#endif

namespace {

std::string printed(char* (*print)(char*, char*, double), double value) {
  char text[400];
  char* end = print(text, text + sizeof text, value);
  return end != nullptr ? std::string(text, end) : "<refused>";
}

struct Printed {
  double value;
  const char* fixed;
  const char* general;
};

// Values that the quick paths hand on: half-way cases, the largest and the smallest.
const Printed kPrinted[] = {
    {2.5, "2.500000", "2.5"},
    {0.0000005, "0.000000", "5e-07"},
    {-0.0000015, "-0.000002", "-1.5e-06"},
    {1234567.5, "1234567.500000", "1.23457e+06"},
    {0.1234565, "0.123456", "0.123456"},   // just below half-way as a double
    {0.0078125, "0.007812", "0.0078125"},  // exactly half-way: to the even digit
    {DBL_TRUE_MIN, "0.000000", "4.94066e-324"},
    {-0.0, "-0.000000", "-0"},
    {1e22, "10000000000000000000000.000000", "1e+22"},
};

void expectClassicPrinting(const char* where) {
  for (const Printed& p : kPrinted) {
    EXPECT_EQ(printed(printFixedDecimal, p.value), p.fixed) << where << " " << p.fixed;
    EXPECT_EQ(printed(printGeneralDecimal, p.value), p.general) << where << " " << p.general;
  }
  EXPECT_EQ(printed(printFixedDecimal, DBL_MAX).size(), 309u + 7u) << where;
  double value = 0.0;
  EXPECT_TRUE(readDecimal("0.5", "0.5" + 3, value)) << where;
  EXPECT_EQ(value, 0.5) << where;
  EXPECT_FALSE(readDecimal("0,5", "0,5" + 3, value)) << where;
}

const char* decimalCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) return name;
  }
  return nullptr;
}

TEST(ClassicDecimal, PrintsAndReadsTheSameUnderADecimalCommaLocale) {
  expectClassicPrinting("classic locale");
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  const char* comma = decimalCommaLocale();
  if (comma != nullptr) expectClassicPrinting(comma);
#if !defined(_WIN32)
  // A locale of the thread's own, as a host may set: it is used around the call and is the
  // thread's locale again after it.
  std::setlocale(LC_ALL, saved.c_str());
  if (comma != nullptr) {
    locale_t threadLocale = newlocale(LC_ALL_MASK, comma, static_cast<locale_t>(nullptr));
    ASSERT_NE(threadLocale, static_cast<locale_t>(nullptr));
    const locale_t before = uselocale(threadLocale);
    expectClassicPrinting("thread locale");
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), threadLocale);
    uselocale(before);
    freelocale(threadLocale);
  }
#endif
  std::setlocale(LC_ALL, saved.c_str());
  if (comma == nullptr) GTEST_SKIP() << "no decimal-comma locale installed";
}

TEST(ClassicDecimal, PrintsIntoExactlyTheRoomOfItsText) {
  char text[16];
  std::memset(text, '#', sizeof text);
  // "2.500000" is 8 characters: no room for a terminating NUL is needed, nor written.
  char* end = printFixedDecimal(text, text + 8, 2.5);
  ASSERT_EQ(end, text + 8);
  EXPECT_EQ(std::string(text, end), "2.500000");
  EXPECT_EQ(text[8], '#');
  EXPECT_EQ(printFixedDecimal(text, text + 7, 2.5), nullptr);
  EXPECT_EQ(printGeneralDecimal(text, text + 3, 2.5), text + 3);
  EXPECT_EQ(printGeneralDecimal(text, text + 2, 2.5), nullptr);
}

TEST(ClassicDecimal, ReadsOnlyWholeDecimalNumbersWithinRange) {
  const std::string longDigits = std::string(300, '9') + ".5e-300";
  const std::string tinyLong = "0." + std::string(70000, '0') + "1e70001";
  const struct {
    std::string text;
    bool accepted;
    double value;
  } cases[] = {
      {"-0.035", true, -0.035},
      {"1.7976931348623158e308", true, DBL_MAX},
      {"3e-324", true, DBL_TRUE_MIN},  // rounds up to the smallest subnormal
      {"0e-400", true, 0.0},
      {longDigits, true, 1.0},
      {tinyLong, true, 1.0},
      {"1.7976931348623159e308", false, 0},  // rounds to infinity
      {"2e-324", false, 0},                  // rounds to zero
      {"1e400", false, 0},
      {"+5", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"0x10", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"1e", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    double value = 42.0;
    const char* begin = c.text.data();
    EXPECT_EQ(readDecimal(begin, begin + c.text.size(), value), c.accepted) << c.text.substr(0, 40);
    EXPECT_EQ(value, c.accepted ? c.value : 42.0) << c.text.substr(0, 40);
  }
  // Only the text given is read, not what follows it in memory.
  const char* digits = "0.51234";
  double value = 0.0;
  EXPECT_TRUE(readDecimal(digits, digits + 3, value));
  EXPECT_EQ(value, 0.5);
}

}  // namespace
