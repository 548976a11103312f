/*
 * Builds the help, usage and version texts each tool prints, and the shared main that answers
 * --help, -h and --version before a tool's own command runs. helpText joins the purpose, the usage
 * line, the tool's options followed by the common ones, the example and the exit statuses,
 * breaking the prose with wrapped at 79 columns. runTool scans every word after the program name
 * before calling the command, so one of these flags anywhere on the line wins over all other
 * words, even ones the command would reject.
 */
#include "tools/common/tool_help.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "plugin/folwyn_version.h"

namespace folwyn_tools {
namespace {

constexpr std::size_t kLineWidth = 79;

// text broken at blanks into lines of at most kLineWidth characters (a longer word stands alone),
// the first line after first, the others indented by indent blanks.
std::string wrapped(const std::string& first, const std::string& text, std::size_t indent) {
  std::string out = first;
  std::size_t column = first.size();
  std::size_t start = 0;
  // lineEmpty holds while the current line has no word yet; a word is then placed whatever its
  // length, so an overlong word gets a line of its own instead of an endless run of empty lines.
  bool lineEmpty = true;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Two blanks in a row give an empty word here, which adds one more blank to the output rather
    // than being dropped.
    const std::string word = text.substr(start, end - start);
    if (!lineEmpty && column + 1 + word.size() > kLineWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
    // At the last word end equals text.size(), so start passes the end and the loop stops; a
    // trailing blank ends it the same way without adding an empty word.
    start = end + 1;
  }
  return out + "\n";
}

const std::vector<ToolOption> kCommonOptions = {
    {"--help", "print this help and exit"},
    {"--version", "print the version (that of the plug-in the tool comes with) and exit"},
};

}  // namespace

std::string usageLine(const ToolHelp& help) {
  return std::string("usage: ") + help.name + " " + help.usage + "\n";
}

std::string helpText(const ToolHelp& help) {
  std::string text =
      wrapped(std::string(help.name) + ": ", help.purpose, 2) + "\n" + usageLine(help);
  std::size_t width = 0;
  // The width spans the tool's options and the common ones, so all meanings start in one column.
  for (const auto* options : {&help.options, &kCommonOptions}) {
    for (const ToolOption& option : *options) {
      width = std::max(width, std::string_view(option.option).size());
    }
  }
  text += "\noptions:\n";
  for (const auto* options : {&help.options, &kCommonOptions}) {
    for (const ToolOption& option : *options) {
      const std::string name = option.option;
      // Each name is padded to width plus two blanks after a two-blank indent, so the meaning
      // starts at column width + 4, which is also the indent of its wrapped lines: with
      // "--version" the widest at 9, "--help" gets 5 blanks and meanings start at column 13.
      text += wrapped("  " + name + std::string(width - name.size() + 2, ' '), option.meaning,
                      width + 4);
    }
  }
  text += std::string("\nexample:\n  ") + help.example + "\n\n" +
          wrapped("exit status: ", help.statuses, 2);
  return text;
}

const char* toolVersion() {
  return FOLWYN_VERSION_TEXT;
}

std::string versionText(const ToolHelp& help) {
  return std::string(help.name) + " " + toolVersion() + "\n";
}

int runTool(const ToolHelp& help, int argc, char** argv, int (*command)(int, char**)) {
  // With argc 0 there is no program name to skip, so the command gets no words and argv as it
  // stands.
  const int count = argc > 0 ? argc - 1 : 0;
  char** words = argc > 0 ? argv + 1 : argv;
  for (int i = 0; i < count; ++i) {
    const std::string_view word = words[i];
    if (word == "--help" || word == "-h") {
      std::cout << helpText(help);
      return 0;
    }
    if (word == "--version") {
      std::cout << versionText(help);
      return 0;
    }
  }
  return command(count, words);
}

}  // namespace folwyn_tools
