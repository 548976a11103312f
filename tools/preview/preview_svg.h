// The preview picture of a design matrix or confound file: a standalone SVG document.
#pragma once

#include <cstddef>
#include <string>

#include "tools/preview/preview_matrix.h"
#include "tools/preview/preview_thinning.h"

namespace folwyn_tools {

// The most predictors a preview draws; a file with more is refused by the preview command.
inline constexpr std::size_t kMaxPreviewPredictors = 500;

// How a preview is embedded: alone in a file of its own (the defaults), or as one of many
// pictures inside an HTML page, where the identifiers of its parts must differ from those of
// the other pictures and a smaller point budget keeps the page small.
struct PreviewStyle {
  bool xmlDeclaration = true;  // the document starts with "<?xml ...?>"
  std::string idPrefix;  // put before every identifier in the picture; letters, digits, "-", "_"
  std::size_t pointBudget = kPreviewPointBudget;  // shared by the time courses (previewPointCap)
};

// Draws matrix (at most kMaxPreviewPredictors predictors, each with header.nrOfDataPoints
// values) as one SVG document in UTF-8: the file name; a caption of the header values
// (predictors, data points, includes constant, first confound, file version) and of the reader;
// a heat map of the whole matrix, volumes down and predictors across, each column scaled to its
// own range from black (smallest) to white (largest), the constant's column marked "C"; below
// it one row per predictor in file order, each with its name, its range (or "flat at", or
// "constant" for the constant predictor, marked as such) and its time course over the volumes
// as one polyline in the predictor's colour (components limited to 0..255), scaled to the row's
// own range, with the points that thinnedVolumes picks under previewPointCap of the style's
// budget; and a volume axis.
// Any bytes in names are drawn as well-formed XML text. The picture stays under about 1 MB for
// up to 60 predictors of any length.
std::string drawPreviewSvg(const PreviewMatrix& matrix, const PreviewStyle& style = {});

}  // namespace folwyn_tools
