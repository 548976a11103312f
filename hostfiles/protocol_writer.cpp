/*
 * Turns a Protocol into the host's protocol text and puts it on disk only behind two read-back
 * checks. formatProtocol writes the header entries with their values in one column, then per
 * condition its name, its interval count, one right-aligned line per interval with its weights,
 * and its colour. writeProtocolFile first parses that text back with parseProtocol and compares
 * the result with the input, writes it atomically only when they match, then reads the file again
 * with readProtocolFile and removes it when that read fails or differs.
 */
#include "hostfiles/protocol_writer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "fileio/native_path.h"
#include "fileio/whole_file.h"

namespace hostfiles {
namespace {

// Header values start in this column, as in the host's protocols.
constexpr std::size_t kValueColumn = 21;

// Pads so that the value starts in column 21: "FileVersion:" takes 12 characters, so 20 - 12 = 8
// blanks follow. "ReferenceFuncColor:" takes 19 and gets 1 blank, and any longer key gets a single
// blank.
void appendKey(std::string& text, std::string_view key) {
  text += key;
  text += ':';
  const std::size_t width = key.size() + 1;
  text.append(width < kValueColumn - 1 ? kValueColumn - 1 - width : 1, ' ');
}

// Twenty-four characters hold any long long with its sign, so the empty fallback is not reached
// for these values.
std::string integerText(long long value) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return ec == std::errc() ? std::string(digits, end) : std::string();
}

void appendEntry(std::string& text, std::string_view key, std::string_view value) {
  // An empty value, such as an empty experiment name, gives a bare "Key:" with no trailing blanks.
  if (value.empty()) {
    text += key;
    text += ":\n";
    return;
  }
  appendKey(text, key);
  text += value;
  text += '\n';
}

// Only the low 24 bits count: 0xFFFF00 gives "255 255 0".
std::string colorText(std::int32_t color) {
  return integerText(color >> 16 & 0xFF) + " " + integerText(color >> 8 & 0xFF) + " " +
         integerText(color & 0xFF);
}

// The shortest text that reads back to value.
std::string numberText(double value) {
  // A non-finite weight prints as text the parser refuses for weights, so writeProtocolFile's
  // read-back stops it before anything is written.
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return ec == std::errc() ? std::string(digits, end) : std::string();
}

// With width 3, the value 7 becomes "  7"; a number wider than width is written in full.
void appendPadded(std::string& text, std::int32_t value, std::size_t width) {
  const std::string digits = integerText(value);
  if (digits.size() < width) text.append(width - digits.size(), ' ');
  text += digits;
}

// The width of the protocol's longest interval number, so that its columns line up.
std::size_t intervalWidth(const Protocol& protocol) {
  // Starting from 0 gives width 1 for a protocol without intervals, and negative numbers never
  // widen the columns.
  std::int32_t largest = 0;
  for (const Condition& condition : protocol.conditions) {
    for (std::int32_t end : condition.ends) largest = std::max(largest, end);
    for (std::int32_t start : condition.starts) largest = std::max(largest, start);
  }
  return integerText(largest).size();
}

}  // namespace

std::string formatProtocol(const Protocol& protocol) {
  std::string text;
  appendEntry(text, "FileVersion", integerText(protocol.fileVersion));
  text += '\n';
  appendEntry(text, "ResolutionOfTime",
              protocol.timeUnit == TimeUnit::Milliseconds ? "msec" : "Volumes");
  text += '\n';
  appendEntry(text, "Experiment", protocol.experimentName);
  text += '\n';
  appendEntry(text, "BackgroundColor", colorText(protocol.backgroundColor));
  appendEntry(text, "TextColor", colorText(protocol.textColor));
  appendEntry(text, "TimeCourseColor", colorText(protocol.timeCourseColor));
  appendEntry(text, "TimeCourseThick", integerText(protocol.timeCourseThickness));
  appendEntry(text, "ReferenceFuncColor", colorText(protocol.referenceColor));
  appendEntry(text, "ReferenceFuncThick", integerText(protocol.referenceThickness));
  text += '\n';
  // Written only above 0, so a protocol without weights reads back with weightsPerInterval 0 and
  // still compares equal.
  if (protocol.weightsPerInterval > 0) {
    appendEntry(text, "ParametricWeights", integerText(protocol.weightsPerInterval));
    text += '\n';
  }
  text += "NrOfConditions:  " + integerText(static_cast<long long>(protocol.conditions.size()));
  text += '\n';

  const std::size_t width = intervalWidth(protocol);
  // A negative count is taken as 0, so no interval gets weights.
  const auto weights = static_cast<std::size_t>(std::max(protocol.weightsPerInterval, 0));
  for (const Condition& condition : protocol.conditions) {
    text += '\n';
    text += condition.name;
    text += '\n';
    text += integerText(static_cast<long long>(condition.starts.size()));
    text += '\n';
    // One line per start. A missing end is written as 0 and a missing weight as 0.0, so the text
    // still forms, and writeProtocolFile's comparison then refuses the protocol.
    for (std::size_t i = 0; i < condition.starts.size(); ++i) {
      appendPadded(text, condition.starts[i], width);
      text += ' ';
      appendPadded(text, i < condition.ends.size() ? condition.ends[i] : 0, width);
      // Interval i takes weights[i*K] up to weights[(i+1)*K - 1]: with K = 2, interval 1 writes
      // weights[2] and weights[3], each after two blanks.
      for (std::size_t w = i * weights; w < (i + 1) * weights; ++w) {
        text += "  ";
        text += numberText(w < condition.weights.size() ? condition.weights[w] : 0.0);
      }
      text += '\n';
    }
    text += "Color: " + colorText(condition.color) + '\n';
  }
  return text;
}

bool writeProtocolFile(const std::string& path, const Protocol& protocol, std::string& error) {
  const std::string text = formatProtocol(protocol);
  Protocol readBack;
  std::string reason;
  // This first check runs on the text in memory, so a failure leaves the disk untouched.
  if (!parseProtocol(text, readBack, reason)) {
    error = "the protocol would not read back (" + reason + "): nothing written";
    return false;
  }
  // Catches a protocol that parses but not into the same values, which the text cannot carry as
  // given.
  if (!(readBack == protocol)) {
    error = "the protocol would read back otherwise than meant: nothing written";
    return false;
  }
  if (!fileio::writeFileAtomically(path, text, error)) return false;

  // Starts again from a default Protocol, so the comparison below sees only what came from the
  // disk.
  readBack = Protocol();
  const bool read = readProtocolFile(path, readBack, reason);
  if (read && readBack == protocol) return true;
  // A failed removal is ignored; error reports the read-back failure.
  std::error_code ignored;
  std::filesystem::remove(fileio::nativePath(path), ignored);
  error = read ? "the file written reads back otherwise than meant: removed"
               : "the file written does not read back (" + reason + "): removed";
  return false;
}

}  // namespace hostfiles
