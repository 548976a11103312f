/*
 * Splits a Windows command line into arguments. takeProgramName reads the first word, where quotes
 * only group. splitCommandLine then skips blanks and tabs and has takeArgument read each following
 * word with the backslash and quote rules.
 */
#include "host/command_line.h"

namespace standin {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The program's name: quotes only group, backslashes are path separators.
const char* takeProgramName(const char* at, std::vector<std::string>& arguments) {
  std::string name;
  bool quoted = false;
  // Inside quotes, blanks are kept. A quote that is never closed runs to the end of the text.
  for (; *at != '\0' && (quoted || !isBlank(*at)); ++at) {
    if (*at == '"') {
      quoted = !quoted;
    } else {
      name += *at;
    }
  }
  arguments.push_back(name);
  return at;
}

// One argument from at (not blank); returns where it ends.
const char* takeArgument(const char* at, std::string& argument) {
  bool quoted = false;
  while (*at != '\0' && (quoted || !isBlank(*at))) {
    std::size_t backslashes = 0;
    while (*at == '\\') {
      ++backslashes;
      ++at;
    }
    if (*at != '"') {
      argument.append(backslashes, '\\');
      if (*at == '\0' || (!quoted && isBlank(*at))) break;
      argument += *at++;
      continue;
    }
    // Example: three backslashes and a quote give one backslash and a literal quote. Two
    // backslashes and a quote give one backslash and switch quoting.
    argument.append(backslashes / 2, '\\');
    if (backslashes % 2 == 1) {
      argument += '"';
    } else if (quoted && at[1] == '"') {
      argument += '"';
      ++at;
    } else {
      quoted = !quoted;
    }
    ++at;
  }
  return at;
}

}  // namespace

std::vector<std::string> splitCommandLine(const char* commandLine) {
  std::vector<std::string> arguments;
  if (commandLine == nullptr || *commandLine == '\0') return arguments;
  const char* at = takeProgramName(commandLine, arguments);
  for (;;) {
    while (isBlank(*at)) ++at;
    if (*at == '\0') break;
    std::string argument;
    at = takeArgument(at, argument);
    arguments.push_back(argument);
  }
  return arguments;
}

}  // namespace standin
