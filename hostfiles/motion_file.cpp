/*
 * Formats the six motion columns as SDM text: the head first, then one line for each row of the
 * first column.
 */
#include "hostfiles/motion_file.h"

#include "hostfiles/sdm_text.h"

namespace hostfiles {

std::string formatMotionSdm(const MotionColumns& columns) {
  SdmHead head;
  head.rows = columns.front().size();
  head.firstConfound = 1;
  head.colors.assign(kMotionColors.begin(), kMotionColors.end());
  head.names.assign(kMotionNames.begin(), kMotionNames.end());
  std::string text;
  appendSdmHead(text, head);
  // Reserves twelve bytes per value and one per line end: 100 volumes add 7300 bytes.
  text.reserve(text.size() + head.rows * (kMotionColumns * 12 + 1));
  for (std::size_t row = 0; row < head.rows; ++row) {
    for (const std::vector<float>& column : columns) appendSdmValue(text, column[row]);
    text += '\n';
  }
  return text;
}

}  // namespace hostfiles
