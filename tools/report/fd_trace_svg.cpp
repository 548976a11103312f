/*
 * Draws one framewise displacement trace as an SVG element. It chooses a vertical scale from the
 * threshold and the finite values, and maps volumes and millimetres into the plot box through xOf
 * and yOf. It then writes the labels, the dashed threshold line and one polyline of the thinned
 * volumes. Every label goes through text, which escapes its content with appendXmlText.
 */
#include "tools/report/fd_trace_svg.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/preview_thinning.h"
#include "tools/preview/preview_xml.h"

namespace folwyn_tools {
namespace {

constexpr double kWidth = 1000;
constexpr double kHeight = 150;
// The plot box spans x 70 to 980 and y 22 to 122. The literal rect and line coordinates further
// down repeat these numbers and must change together with them.
constexpr double kLeft = 70;
constexpr double kRight = 980;
constexpr double kTop = 22;
constexpr double kBottom = 122;
// This value is passed to thinnedVolumes as its cap, so it must stay even.
constexpr std::size_t kMostPoints = 1000;
constexpr std::size_t kLabelCharacters = 120;

void text(std::string& out, double x, double y, const char* anchor, const std::string& content,
          const char* fill = "#3c4043") {
  out += "<text x=\"";
  appendFixed(out, x, 1);
  out += "\" y=\"";
  appendFixed(out, y, 1);
  out += "\" font-size=\"11\" text-anchor=\"";
  out += anchor;
  out += "\" fill=\"";
  out += fill;
  out += "\">";
  appendXmlText(out, content, kLabelCharacters);
  out += "</text>\n";
}

}  // namespace

std::string drawFdTraceSvg(const std::vector<double>& fd, double thresholdMm,
                           const std::string& label) {
  // The top starts at 1.25 x the threshold so that the dashed line sits below the top edge. For
  // example, threshold 0.5 with a largest value of 0.4 gives a top of 0.625.
  double top = thresholdMm * 1.25;
  for (double value : fd) {
    if (std::isfinite(value)) top = std::max(top, value);
  }
  // A NaN, zero or negative threshold with no positive finite value leaves top not positive.
  // Setting it to 1 keeps the division in yOf defined.
  if (!(top > 0)) top = 1;
  const auto yOf = [&](double value) {
    // Values outside 0 to top are pinned to the box edge, and non-finite values are drawn at the
    // top. For example, with top 2 a value of 1 gives y = 122 - 0.5 x 100 = 72.
    const double v = std::isfinite(value) ? std::clamp(value, 0.0, top) : top;
    return kBottom - v / top * (kBottom - kTop);
  };
  const std::size_t volumes = fd.size();
  const auto xOf = [&](std::size_t volume) {
    // With fewer than two volumes the point sits at the left edge, which also avoids dividing by
    // zero.
    if (volumes < 2) return kLeft;
    return kLeft +
           static_cast<double>(volume) / static_cast<double>(volumes - 1) * (kRight - kLeft);
  };

  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 150\" ";
  out += "width=\"1000\" height=\"150\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"1000\" height=\"150\" fill=\"#ffffff\"/>\n";
  text(out, kLeft, 14, "start", label);
  out +=
      "<rect x=\"70\" y=\"22\" width=\"910\" height=\"100\" fill=\"#f8f9fa\" "
      "stroke=\"#dadce0\"/>\n";
  std::string value;
  appendShortNumber(value, top);
  text(out, kLeft - 6, kTop + 4, "end", value + " mm");
  text(out, kLeft - 6, kBottom + 4, "end", "0 mm");
  text(out, kLeft, kBottom + 16, "start", "volume 1");
  // This label shows the number of values, so an empty trace reads "volume 0".
  text(out, kRight, kBottom + 16, "end", "volume " + std::to_string(volumes));

  out += "<line x1=\"70\" x2=\"980\" y1=\"";
  // Since top is at least 1.25 x a positive threshold, the line falls inside the box. A negative
  // threshold is clamped to the 0 mm line.
  appendFixed(out, yOf(thresholdMm), 2);
  out += "\" y2=\"";
  appendFixed(out, yOf(thresholdMm), 2);
  out += "\" stroke=\"#d93025\" stroke-width=\"1.25\" stroke-dasharray=\"6 4\"/>\n";
  std::string threshold;
  appendShortNumber(threshold, thresholdMm);
  text(out, kRight - 4, yOf(thresholdMm) - 4, "end", "threshold " + threshold + " mm", "#d93025");

  // An empty trace gets no polyline.
  if (volumes > 0) {
    out +=
        "<polyline fill=\"none\" stroke=\"#1a73e8\" stroke-width=\"1.25\" "
        "stroke-linejoin=\"round\" points=\"";
    // Runs of up to 1000 volumes are drawn whole. Longer runs give exactly 1000 indices, in time
    // order.
    const std::vector<std::size_t> drawn = thinnedVolumes(fd, kMostPoints);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      if (k > 0) out += ' ';
      appendFixed(out, xOf(drawn[k]), 2);
      out += ',';
      appendFixed(out, yOf(fd[drawn[k]]), 2);
    }
    out += "\"/>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace folwyn_tools
