/*
 * Turns the design matrix into SDM text: checks that there are predictors of equal length, gathers
 * their colours and names into the head, then writes one row per data point with each predictor's
 * value in order.
 */
#include "host/sdm_writer.h"

#include "fileio/whole_file.h"
#include "hostfiles/sdm_text.h"

namespace standin {
namespace {

constexpr std::string_view kConstantName = "Constant";
constexpr std::int32_t kConstantColor = 0xFFFFFF;
constexpr std::int32_t kUnfilledColor = 0x808080;

std::int32_t colorOf(const Predictor& predictor) {
  if (predictor.color) return *predictor.color;
  // A colour set on the predictor wins; otherwise the constant is white and any other predictor
  // grey.
  return predictor.name == kConstantName ? kConstantColor : kUnfilledColor;
}

}  // namespace

bool formatSdm(const DesignMatrix& matrix, std::string& text, std::string& error) {
  const auto& predictors = matrix.predictors();
  if (predictors.empty()) {
    error = "the design matrix has no predictors";
    return false;
  }
  hostfiles::SdmHead head;
  head.rows = predictors.front().values.size();
  for (const Predictor& predictor : predictors) {
    if (predictor.values.size() != head.rows) {
      error = "the predictors of the design matrix differ in length";
      return false;
    }
    head.colors.push_back(colorOf(predictor));
    head.names.push_back(predictor.name);
  }
  head.includesConstant = predictors.back().name == kConstantName;
  // The constant's number from 1 when it is last, else one past the predictors: three predictors
  // ending in "Constant" give 3, three without it give 4.
  head.firstConfound = head.includesConstant ? predictors.size() : predictors.size() + 1;

  // Built apart and moved into text only at the end, so text stays unchanged on failure.
  std::string out;
  hostfiles::appendSdmHead(out, head);
  for (std::size_t row = 0; row < head.rows; ++row) {
    for (const Predictor& predictor : predictors) {
      hostfiles::appendSdmValue(out, predictor.values[row]);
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
