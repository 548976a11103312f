// Splitting a Windows command line into arguments, as the C runtime does for a program's argv.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The arguments of commandLine, the program's name first, by the rules of the C runtime of
// Windows: arguments are separated by blanks and tabs outside double quotes; 2n backslashes
// before a quote give n backslashes and the quote opens or closes a quoted part, 2n+1 give n and
// a literal quote; other backslashes are literal; "" inside a quoted part is a literal quote. The
// program's name ends at the first blank outside quotes and takes no escapes. Null or an empty
// text gives no argument.
std::vector<std::string> splitCommandLine(const char* commandLine);

}  // namespace standin
