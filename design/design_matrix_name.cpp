/*
 * Names a design matrix after the VTC it belongs to, joined with the protocol's name, or after the
 * protocol file alone when no VTC path is given.
 */
#include "design/design_matrix_name.h"

#include "design/path_names.h"

std::string designMatrixNameFor(const char* vtcPath, const std::string& protocolFileName) {
  if (vtcPath != nullptr && vtcPath[0] != '\0') {
    // An empty protocol file name gives an empty protocol name.
    std::string protocolName =
        extractFileName(protocolFileName.c_str(), true, false).value_or(std::string());
    std::string target = composeTargetName(vtcPath, protocolName, '_');
    return removeExtension(target.c_str()) + ".sdm";
  }
  return removeExtension(protocolFileName.c_str()) + ".sdm";
}
