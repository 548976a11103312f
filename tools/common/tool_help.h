// What every tool says of itself, and the one main all tools share: --help prints the usage,
// the options and an example, --version the version of the plug-in the tool comes with (the one
// the library reports), both with exit status 0. Usage errors repeat the usage line.
#pragma once

#include <string>
#include <vector>

namespace folwyn_tools {

struct ToolOption {
  const char* option;   // "--tsv OUT.tsv"
  const char* meaning;  // one short line
};

struct ToolHelp {
  const char* name;     // "folwyn-report"
  const char* purpose;  // what it does, one sentence
  const char* usage;    // the command line after the name: "FILE_LIST OUT.html [--tsv OUT.tsv]"
  std::vector<ToolOption> options;  // the tool's own; --help and --version are added
  const char* example;              // one command line
  const char* statuses;             // its exit statuses, one sentence
};

// "usage: NAME USAGE\n".
std::string usageLine(const ToolHelp& help);

// The whole help: purpose, usage, options, example and exit statuses.
std::string helpText(const ToolHelp& help);

// The version of the tools: the text the plug-in's getPluginVersion returns, taken from the same
// header (calling the function would link the plug-in object and, through it, the platform's
// dynamic loader into the tools).
const char* toolVersion();

// "NAME VERSION\n", VERSION as toolVersion gives it.
std::string versionText(const ToolHelp& help);

// The main of a tool, with argc and argv as main receives them: when a word after the program
// name is --help (or -h) or --version, prints the help or the version to the standard output and
// returns 0; otherwise returns what command returns for the words after the program name.
int runTool(const ToolHelp& help, int argc, char** argv, int (*command)(int, char**));

}  // namespace folwyn_tools
