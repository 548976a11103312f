// Saving the design matrix as an SDM text file, in the layout the host itself writes
// (hostfiles/sdm_text.h): FileVersion 1, IncludesConstant 1 when the last predictor is named
// "Constant", FirstConfoundPredictor the constant's number from 1 (else N + 1), the colours,
// the quoted names and one row of N values per data point. A predictor's colour is that of the
// condition it was filled from; the constant is white; any other predictor grey.
#pragma once

#include <string>

#include "host/design_matrix.h"

namespace standin {

// The SDM text of matrix into text. False with error set (text unchanged) when the matrix has
// no predictors or its predictors differ in length.
bool formatSdm(const DesignMatrix& matrix, std::string& text, std::string& error);

// Writes the SDM text of matrix to path, complete or not at all; false with error set when the
// matrix cannot be formatted or the file cannot be written.
bool writeSdmFile(const std::string& path, const DesignMatrix& matrix, std::string& error);

}  // namespace standin
