/*
 * Turns a command's words into ImportArguments in one pass. Each word that is not an option is
 * kept as positional, and each option is checked against the allowed list and against repeats. An
 * option's value is read and checked at once by the helpers above. All of it goes into a local
 * ImportArguments that replaces the caller's only after every word and the final Rest check pass,
 * so on failure arguments is left as it was.
 */
#include "tools/import/import_options.h"

#include <algorithm>
#include <charconv>

#include "tools/import/decimal_time.h"
#include "tools/import/events_protocol.h"
#include "tools/import/events_reader.h"

namespace folwyn_tools {
namespace {

// The most volumes a VTC holds.
constexpr std::size_t kMostVolumes = 32767;

// Splits at each comma and checks the pieces in order, stopping at the first bad one; for "A,B,A"
// the third piece fails as a repeat.
bool readConditions(const std::string& text, std::vector<std::string>& names, std::string& error) {
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string name(rest.substr(0, comma));
    const std::string problem = conditionNameProblem(name);
    if (!problem.empty()) {
      error = "--conditions holds " + problem;
      return false;
    }
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      error = "--conditions names \"" + name + "\" twice";
      return false;
    }
    names.push_back(name);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

// from_chars must consume the whole text, so "", "5x", "+5" and "-1" fail, since an unsigned count
// takes no sign; "32767" passes and "32768" fails.
bool readCount(const std::string& text, std::size_t& count) {
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, count);
  return ec == std::errc() && stop == end && count <= kMostVolumes;
}

// The seconds are rounded to whole milliseconds, and the result must lie in 1..2147483647, so a
// length that rounds to 0 ms fails.
bool readRunSeconds(const std::string& text, std::int64_t& milliseconds) {
  std::int64_t picoseconds = 0;
  if (parseSeconds(text, picoseconds) != TimeParse::Read) return false;
  milliseconds = roundToMilliseconds(picoseconds);
  return milliseconds > 0 && milliseconds <= std::int64_t{2147483647};
}

}  // namespace

bool parseImportArguments(const std::vector<std::string>& words,
                          std::initializer_list<std::string_view> allowed,
                          ImportArguments& arguments, std::string& error) {
  ImportArguments read;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" is positional, but "-5" counts as an option and fails as unknown unless it is
    // allowed.
    if (word.size() < 2 || word[0] != '-') {
      read.positional.push_back(word);
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) {
      error = "unknown option " + word;
      return false;
    }
    if (std::find(seen.begin(), seen.end(), word) != seen.end()) {
      error = word + " given twice";
      return false;
    }
    seen.push_back(word);
    if (word == "--no-rest") {
      read.noRest = true;
      continue;
    }
    if (i + 1 >= words.size()) {
      error = word + " needs a value";
      return false;
    }
    // The next word is taken as the value whatever it holds, so "--task --from" sets task to
    // "--from".
    const std::string& value = words[++i];
    if (word == "--conditions") {
      read.conditions.emplace();
      if (!readConditions(value, *read.conditions, error)) return false;
    } else if (word == "--drop-first") {
      if (!readCount(value, read.dropFirst)) {
        error = "--drop-first needs a number of volumes, 0 to 32767";
        return false;
      }
    } else if (word == "--run-seconds") {
      std::int64_t milliseconds = 0;
      if (!readRunSeconds(value, milliseconds)) {
        error = "--run-seconds needs the run's length in seconds, above 0 (e.g. 300)";
        return false;
      }
      read.runMilliseconds = milliseconds;
    } else if (word == "--weights") {
      read.weights = value;
    } else if (word == "--vtc") {
      read.vtc = value;
    } else if (word == "--from") {
      read.from = value;
    } else if (word == "--derivatives") {
      read.derivatives = value;
    } else if (word == "--task") {
      read.task = value;
    }
    // Checked after storing, which is harmless because the partly filled read is dropped on any
    // failure.
    if (value.empty()) {
      error = word + " needs a value";
      return false;
    }
  }
  // Checked only after all words are read, so --no-rest may come before or after --conditions.
  if (!read.noRest && read.conditions &&
      std::find(read.conditions->begin(), read.conditions->end(), kRestName) !=
          read.conditions->end()) {
    error =
        "--conditions names Rest, the condition of the time between the events; give "
        "--no-rest with it";
    return false;
  }
  arguments = std::move(read);
  return true;
}

}  // namespace folwyn_tools
