// The command line of folwyn-import's commands: positional words and options, each option
// checked as it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folwyn_tools {

struct ImportArguments {
  std::vector<std::string> positional;                 // the words that are no options, in order
  std::optional<std::vector<std::string>> conditions;  // --conditions A,B,...
  std::string weights;                                 // --weights COLUMN
  bool noRest = false;                                 // --no-rest
  std::string vtc;                                     // --vtc FILE or TEMPLATE
  std::optional<std::int64_t> runMilliseconds;         // --run-seconds S, rounded to ms
  std::size_t dropFirst = 0;                           // --drop-first N
  std::string from;                                    // --from SOURCE
  std::string derivatives;                             // --derivatives DIR
  std::string task;                                    // --task T
};

// Reads words (the command's words after its name) into arguments, taking only the options
// named in allowed ("--conditions", "--weights", ...). False with error set to one clause for an
// option not allowed or given twice, an option without its value, or a value that is not what
// the option takes: --conditions names that are none, empty or twice in the list, --drop-first
// no whole number 0..32767, --run-seconds no number of seconds above 0; and --conditions naming
// Rest without --no-rest (Rest is the condition of the time between the events).
bool parseImportArguments(const std::vector<std::string>& words,
                          std::initializer_list<std::string_view> allowed,
                          ImportArguments& arguments, std::string& error);

}  // namespace folwyn_tools
