// The framewise displacement trace of one motion file as an SVG picture for the report page.
#pragma once

#include <string>
#include <vector>

namespace folwyn_tools {

// An <svg> element (no XML declaration), 1000 x 150 user units, scaled to the page's width:
// fd over the volumes as one polyline (long runs thinned by thinnedVolumes to their smallest and
// largest values, so that no peak is lost), the threshold as a dashed red line with its value,
// the vertical axis from 0 mm to the larger of the largest value and 1.25 x the threshold, and
// the first and last volume numbered. label (any bytes) is drawn as well-formed XML text.
std::string drawFdTraceSvg(const std::vector<double>& fd, double thresholdMm,
                           const std::string& label);

}  // namespace folwyn_tools
