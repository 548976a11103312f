#include "host/sdm_writer.h"

#include <charconv>

#include "fileio/whole_file.h"

namespace standin {
namespace {

constexpr std::string_view kConstantName = "Constant";
constexpr std::int32_t kConstantColor = 0xFFFFFF;
constexpr std::int32_t kUnfilledColor = 0x808080;

void appendInteger(std::string& text, long long value) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec == std::errc()) text.append(digits, end);
}

// The host's form of a data value: 6 significant digits in the general form (as printf "%g"),
// right-aligned in a field of kValueWidth characters with no separator, so that a negative
// value of the full width touches the value before it. No float is wider than the field.
constexpr std::size_t kValueWidth = 12;

void appendNumber(std::string& text, float value) {
  char digits[48];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                 std::chars_format::general, 6);
  if (ec != std::errc()) return;
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < kValueWidth) text.append(kValueWidth - length, ' ');
  text.append(digits, end);
}

// The host's header entry: the key and its colon padded with blanks so that every value starts
// in column kValueColumn.
constexpr std::size_t kValueColumn = 26;

void appendEntry(std::string& text, std::string_view key, long long value) {
  text += key;
  text += ':';
  const std::size_t width = key.size() + 1;
  text.append(width < kValueColumn - 1 ? kValueColumn - 1 - width : 1, ' ');
  appendInteger(text, value);
  text += '\n';
}

std::int32_t colorOf(const Predictor& predictor) {
  if (predictor.color) return *predictor.color;
  return predictor.name == kConstantName ? kConstantColor : kUnfilledColor;
}

}  // namespace

bool formatSdm(const DesignMatrix& matrix, std::string& text, std::string& error) {
  const auto& predictors = matrix.predictors();
  if (predictors.empty()) {
    error = "the design matrix has no predictors";
    return false;
  }
  const std::size_t rows = predictors.front().values.size();
  for (const Predictor& predictor : predictors) {
    if (predictor.values.size() != rows) {
      error = "the predictors of the design matrix differ in length";
      return false;
    }
  }
  const long long count = static_cast<long long>(predictors.size());
  const bool hasConstant = predictors.back().name == kConstantName;

  std::string out;
  appendEntry(out, "FileVersion", 1);
  out += '\n';
  appendEntry(out, "NrOfPredictors", count);
  appendEntry(out, "NrOfDataPoints", static_cast<long long>(rows));
  appendEntry(out, "IncludesConstant", hasConstant ? 1 : 0);
  appendEntry(out, "FirstConfoundPredictor", hasConstant ? count : count + 1);
  out += '\n';

  for (std::size_t p = 0; p < predictors.size(); ++p) {
    std::int32_t color = colorOf(predictors[p]);
    if (p > 0) out += "   ";
    appendInteger(out, color >> 16 & 0xFF);
    out += ' ';
    appendInteger(out, color >> 8 & 0xFF);
    out += ' ';
    appendInteger(out, color & 0xFF);
  }
  out += '\n';
  for (std::size_t p = 0; p < predictors.size(); ++p) {
    if (p > 0) out += ' ';
    out += '"';
    out += predictors[p].name;
    out += '"';
  }
  out += '\n';
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t p = 0; p < predictors.size(); ++p) {
      appendNumber(out, predictors[p].values[row]);
    }
    out += '\n';
  }
  text = std::move(out);
  return true;
}

bool writeSdmFile(const std::string& path, const DesignMatrix& matrix, std::string& error) {
  std::string text;
  return formatSdm(matrix, text, error) && fileio::writeFileAtomically(path, text, error);
}

}  // namespace standin
