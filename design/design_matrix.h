// From the host's current protocol to a saved single-study design matrix.
#pragma once

#include <cstddef>
#include <string>

// Size of the text buffer that receives the design matrix's name: 511 characters and a NUL.
inline constexpr std::size_t kDesignMatrixNameSize = 512;

// Size of the buffer in which the protocol and condition reports are composed (NUL included).
inline constexpr std::size_t kReportSize = 100000;

// Reports the host's current protocol (when report is set), builds one predictor per condition
// (from the second on with skipFirstCondition), convolved with the two-gamma HRF (hrfKind 1) or
// the Boynton HRF (any other value), adds the constant predictor (addConstant) with its first
// numberOfVolumes values set to 1, and has the host save the design matrix as
// "<vtcPath without extension>_<protocol name>.sdm" (or "<protocol file name without extension>
// .sdm" when vtcPath is empty). Writes the name tried into designMatrixName (512 bytes); true
// when the host saved it. No protocol: false, designMatrixName untouched. A name longer than 511
// characters is never cut: nothing is saved and designMatrixName is empty.
bool createDesignMatrixFromProtocol(int hrfKind, bool report, float predictorValue,
                                    bool skipFirstCondition, bool addConstant, int numberOfVolumes,
                                    char* designMatrixName, const char* vtcPath);

// The name under which the design matrix of the protocol protocolFileName (a file name or a
// path; its name without extension counts) is saved: "<vtcPath without extension>_<protocol
// name>.sdm", or "<protocolFileName without extension>.sdm" when vtcPath is null or empty. The
// whole name, however long.
std::string designMatrixNameFor(const char* vtcPath, const std::string& protocolFileName);
