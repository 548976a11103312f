// Splitting a Windows command line as the C runtime does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/command_line.h"

namespace {

using Strings = std::vector<std::string>;

// Each case pairs a raw line with the arguments expected. Runs of spaces and tabs separate
// arguments. A backslash is literal unless a run of them ends at a quote: 2n backslashes give n
// and the quote toggles quoting, while 2n+1 give n and a literal quote. Inside quotes, a doubled
// quote gives one quote, and an unclosed quote runs to the end of the line.
TEST(CommandLine, SplitsAsTheWindowsRuntimeDoes) {
  struct Case {
    const char* line;
    Strings arguments;
  };
  const Case cases[] = {
      {"", {}},
      {"host.exe", {"host.exe"}},
      {"\"C:\\Program Files\\host.exe\" a b", {"C:\\Program Files\\host.exe", "a", "b"}},
      {"C:\\dir\\host.exe  \t a\t\tb  ", {"C:\\dir\\host.exe", "a", "b"}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p \"\"", {"p", ""}},
      {"p a\"b c\"d", {"p", "ab cd"}},
      {"p C:\\dir\\ Z:\\x\\y.dll", {"p", "C:\\dir\\", "Z:\\x\\y.dll"}},
      {"p \"C:\\My Data\\\\\" next", {"p", "C:\\My Data\\", "next"}},
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p \\\"quoted\\\"", {"p", "\"quoted\""}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p \"unclosed text", {"p", "unclosed text"}},
      {"p --answer \"file cancel\" --runs 2", {"p", "--answer", "file cancel", "--runs", "2"}},
      {"p caf\xe9 \"\xe9t\xe9 2\"", {"p", "caf\xe9", "\xe9t\xe9 2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standin::splitCommandLine(c.line), c.arguments) << c.line;
  }
  // A null line gives no arguments, the same as an empty one.
  EXPECT_EQ(standin::splitCommandLine(nullptr), Strings{});
}

}  // namespace
