/*
 * Parses a protocol text into a Protocol. LineReader yields the trimmed non-blank lines with their
 * line numbers. ProtocolParser reads header entries up to NrOfConditions, then exactly that many
 * condition blocks, each a name, an interval count, the interval lines and a Color line, and
 * refuses anything after them. Each ProtocolParser error names the line last read. parseProtocol
 * refuses NUL bytes, drops a UTF-8 byte order mark and fills protocol only on success;
 * readProtocolFile adds the reading of the file, with a size limit.
 */
#include "hostfiles/protocol_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "fileio/whole_file.h"

namespace hostfiles {
namespace {

// Larger files are refused before they are read; real protocols are a few kilobytes.
constexpr std::uint64_t kMaxProtocolFileSize = 16 * 1024 * 1024;

std::string_view trim(std::string_view text) {
  // Line ends are not blanks here, because LineReader has already split on them.
  const char* blanks = " \t\f\v";
  std::size_t first = text.find_first_not_of(blanks);
  // A text that is all blanks, or empty, gives an empty view.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Splits on runs of blanks, so no word is empty, and a blank line gives no words.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t\f\v", pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t\f\v", pos);
    if (end == std::string_view::npos) end = line.size();
    result.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return result;
}

std::optional<std::int32_t> integerOf(std::string_view word) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be the number: "12x", "+5" and values outside int32 are refused.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<double> finiteNumberOf(std::string_view word) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also accepts "inf" and "nan", which isfinite refuses here.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isFiniteNumber(std::string_view word) {
  return finiteNumberOf(word).has_value();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only; any other byte must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "r g b", each 0..255, as 0xRRGGBB.
std::optional<std::int32_t> colorOf(std::string_view value) {
  std::vector<std::string_view> parts = words(value);
  if (parts.size() != 3) return std::nullopt;
  std::int32_t color = 0;
  for (std::string_view part : parts) {
    std::optional<std::int32_t> component = integerOf(part);
    if (!component || *component < 0 || *component > 255) return std::nullopt;
    // Shifts each component in: "255 128 0" gives 0xFF8000.
    color = color << 8 | *component;
  }
  return color;
}

// The non-blank lines of a text, trimmed, with their line numbers. Line ends may be "\n",
// "\r\n" or "\r".
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next non-blank line; false at the end of the text.
  bool next(std::string_view& line) {
    while (pos_ < text_.size()) {
      std::size_t end = text_.find_first_of("\r\n", pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view raw = text_.substr(pos_, end - pos_);
      pos_ = end;
      // A last line without a line end is still returned. A CR followed by LF is one line end,
      // while an LF followed by a CR ends two lines, the second of them blank.
      if (pos_ < text_.size()) {
        bool crlf = text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
        pos_ += crlf ? 2 : 1;
      }
      ++lineNumber_;
      line = trim(raw);
      if (!line.empty()) return true;
    }
    return false;
  }

  // The number of the last line taken, blank or not; this is the number the error messages use.
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

class ProtocolParser {
 public:
  explicit ProtocolParser(std::string_view text) : lines_(text) {}

  bool parse(Protocol& protocol, std::string& error) {
    std::int32_t count = 0;
    // Reset so that a header without ParametricWeights expects plain "start end" interval lines.
    weights_ = 0;
    if (!parseHeader(protocol, count)) {
      error = error_;
      return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      Condition condition;
      if (!parseCondition(i + 1, condition)) {
        error = error_;
        return false;
      }
      protocol.conditions.push_back(std::move(condition));
    }
    std::string_view line;
    // Any non-blank line after the last condition is an error, not ignored.
    if (lines_.next(line)) {
      error = at("more content than the " + std::to_string(count) + " declared conditions");
      return false;
    }
    return true;
  }

 private:
  std::string at(const std::string& message) const {
    return "line " + std::to_string(lines_.lineNumber()) + ": " + message;
  }

  bool fail(const std::string& message) {
    error_ = at(message);
    return false;
  }

  // Header entries up to and including NrOfConditions; entries of other keys are passed over.
  bool parseHeader(Protocol& protocol, std::int32_t& count) {
    std::string_view line;
    while (lines_.next(line)) {
      std::size_t colon = line.find(':');
      // Each header line must hold a colon; keys are compared case-sensitively after trimming.
      if (colon == std::string_view::npos) return fail("expected a header entry \"Key: value\"");
      std::string_view key = trim(line.substr(0, colon));
      std::string_view value = trim(line.substr(colon + 1));
      // NrOfConditions ends the header: every line after it is read as part of a condition, so all
      // other header keys must come before it.
      if (key == "NrOfConditions") {
        std::optional<std::int32_t> number = integerOf(value);
        // The count must be a nonnegative int32; 0 is allowed and leaves the conditions empty.
        if (!number || *number < 0) return fail("bad number of conditions");
        count = *number;
        return true;
      }
      if (!parseHeaderEntry(key, value, protocol)) return false;
    }
    return fail("no NrOfConditions entry");
  }

  bool parseHeaderEntry(std::string_view key, std::string_view value, Protocol& protocol) {
    // A key seen twice keeps its last value; keys not handled here are passed over.
    if (key == "FileVersion") return takeInteger(value, protocol.fileVersion, key);
    if (key == "ResolutionOfTime") {
      // The value is matched ignoring ASCII case, so VOLUMES and Msec are accepted.
      if (equalsIgnoringCase(value, "Volumes")) {
        protocol.timeUnit = TimeUnit::Volumes;
      } else if (equalsIgnoringCase(value, "msec")) {
        protocol.timeUnit = TimeUnit::Milliseconds;
      } else {
        return fail("ResolutionOfTime must be Volumes or msec");
      }
      return true;
    }
    if (key == "Experiment") {
      // A longer name is refused rather than cut.
      if (value.size() > kMaxExperimentNameLength) return fail("experiment name too long");
      protocol.experimentName = std::string(value);
      return true;
    }
    if (key == "BackgroundColor") return takeColor(value, protocol.backgroundColor, key);
    if (key == "TextColor") return takeColor(value, protocol.textColor, key);
    if (key == "TimeCourseColor") return takeColor(value, protocol.timeCourseColor, key);
    if (key == "ReferenceFuncColor") return takeColor(value, protocol.referenceColor, key);
    if (key == "ParametricWeights") {
      // Kept in the parser as well, because it fixes how many numbers each interval line must
      // carry.
      if (!takeInteger(value, weights_, key)) return false;
      if (weights_ < 0) return fail("ParametricWeights must not be negative");
      protocol.weightsPerInterval = weights_;
      return true;
    }
    if (key == "TimeCourseThick") return takeInteger(value, protocol.timeCourseThickness, key);
    if (key == "ReferenceFuncThick") return takeInteger(value, protocol.referenceThickness, key);
    return true;
  }

  bool takeInteger(std::string_view value, std::int32_t& field, std::string_view key) {
    std::optional<std::int32_t> number = integerOf(value);
    if (!number) return fail(std::string(key) + " needs an integer");
    field = *number;
    return true;
  }

  bool takeColor(std::string_view value, std::int32_t& field, std::string_view key) {
    std::optional<std::int32_t> color = colorOf(value);
    if (!color) return fail(std::string(key) + " needs three components 0..255");
    field = *color;
    return true;
  }

  bool parseCondition(std::int32_t number, Condition& condition) {
    const std::string which = "condition " + std::to_string(number);
    std::string_view line;
    if (!lines_.next(line)) return fail("the text ends before " + which);
    // The whole trimmed line, inner blanks included, is the name.
    if (line.size() > kMaxConditionNameLength) return fail("name of " + which + " too long");
    condition.name = std::string(line);

    if (!lines_.next(line)) return fail("the text ends in " + which);
    std::optional<std::int32_t> intervals = integerOf(line);
    if (!intervals || *intervals < 0) return fail("bad number of intervals of " + which);
    for (std::int32_t i = 0; i < *intervals; ++i) {
      if (!lines_.next(line)) return fail("the text ends in the intervals of " + which);
      // The start, the end and, in a protocol with parametric weights, that many weights, which
      // no predictor of the plug-in uses but which must be numbers.
      std::vector<std::string_view> parts = words(line);
      // With ParametricWeights 2, "10 20 0.5 1" fits and "10 20 0.5" does not; weights_ is never
      // negative, so the cast is exact.
      const bool fits = parts.size() == 2 + static_cast<std::size_t>(weights_) &&
                        std::all_of(parts.begin() + 2, parts.end(), isFiniteNumber);
      std::optional<std::int32_t> start = fits ? integerOf(parts[0]) : std::nullopt;
      std::optional<std::int32_t> end = fits ? integerOf(parts[1]) : std::nullopt;
      if (!start || !end) {
        return fail(weights_ == 0 ? "expected an interval \"start end\" of " + which
                                  : "expected an interval \"start end\" and " +
                                        std::to_string(weights_) + " weight(s) of " + which);
      }
      // A start equal to its end is accepted.
      if (*start < 0 || *end < *start) return fail("negative or reversed interval in " + which);
      condition.starts.push_back(*start);
      condition.ends.push_back(*end);
      for (auto weight = parts.begin() + 2; weight != parts.end(); ++weight) {
        // all_of above has already checked every weight, so this dereference always has a value.
        condition.weights.push_back(*finiteNumberOf(*weight));
      }
    }

    if (!lines_.next(line)) return fail("the text ends before the colour of " + which);
    constexpr std::string_view kColorKey = "Color:";
    std::optional<std::int32_t> color;
    // The prefix is case-sensitive and must open the line; colorOf passes over blanks after the
    // colon, so "Color: 255 0 0" and "Color:255 0 0" both work.
    if (line.substr(0, kColorKey.size()) == kColorKey) {
      color = colorOf(line.substr(kColorKey.size()));
    }
    if (!color) return fail("expected \"Color: r g b\" for " + which);
    condition.color = *color;
    return true;
  }

  LineReader lines_;
  std::string error_;
  std::int32_t weights_ = 0;  // parametric weights on every interval line
};

}  // namespace

bool parseProtocol(std::string_view text, Protocol& protocol, std::string& error) {
  // Refused anywhere in the text, even after the last condition.
  if (text.find('\0') != std::string_view::npos) {
    error = "the text holds a NUL byte";
    return false;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The UTF-8 byte order mark is dropped only at the very start.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  Protocol parsed;
  // Parsed into a fresh Protocol, so protocol keeps its old contents on any failure.
  if (!ProtocolParser(text).parse(parsed, error)) return false;
  protocol = std::move(parsed);
  return true;
}

bool readProtocolFile(const std::string& path, Protocol& protocol, std::string& error) {
  std::string text;
  switch (fileio::readWholeFile(path, kMaxProtocolFileSize, text)) {
    case fileio::WholeRead::Read:
      return parseProtocol(text, protocol, error);
    case fileio::WholeRead::CannotOpen:
      error = "cannot be opened";
      return false;
    case fileio::WholeRead::TooLarge:
      error =
          "larger than a protocol can be (" + std::to_string(kMaxProtocolFileSize >> 20) + " MiB)";
      return false;
    // A read failure, like any outcome not listed, ends after the switch with "cannot be read".
    case fileio::WholeRead::CannotRead:
      break;
  }
  error = "cannot be read";
  return false;
}

}  // namespace hostfiles
