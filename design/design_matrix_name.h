// The name under which a protocol's design matrix is saved. The batch names it when it has the
// host save the design matrix; the study report finds the saved file by the same rule.
#pragma once

#include <string>

// "<vtcPath without extension>_<protocol name>.sdm", where the protocol name is
// protocolFileName's file name without its extension (composeTargetName, removeExtension); for
// a null or empty vtcPath "<protocolFileName without extension>.sdm". Never cuts a name; the
// caller checks the length it can take.
std::string designMatrixNameFor(const char* vtcPath, const std::string& protocolFileName);
