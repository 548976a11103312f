/*
 * Runs folwyn-preview. It parses options and two positional paths, refuses outputs that are not
 * ".svg" or that are the input, and picks the form from the path unless --form gave one. It reads
 * the matrix with readPreviewMatrix and renders it with drawPreviewSvg. Failures return statuses 1
 * (usage), 2 (input) or 3 (output), each printed with "no preview written", and the SVG is written
 * atomically.
 */
#include "tools/preview/preview_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "fileio/whole_file.h"
#include "hostfiles/protocol_file.h"
#include "hostfiles/vtc_file.h"
#include "tools/preview/preview_matrix.h"
#include "tools/preview/preview_svg.h"

namespace folwyn_tools {
namespace {

// These three values are the ones kPreviewHelp documents as exit statuses. Success returns 0.
constexpr int kUsageStatus = 1;
constexpr int kInputStatus = 2;
constexpr int kOutputStatus = 3;

int usageError(const std::string& message) {
  std::cerr << "folwyn-preview: " << message << "\n" << usageLine(kPreviewHelp);
  return kUsageStatus;
}

int failure(int status, const std::string& message) {
  std::cerr << "folwyn-preview: " << message << "; no preview written\n";
  return status;
}

// Whether path ends in ending, whatever the letter case.
bool endsIn(const std::string& path, const std::string& ending) {
  if (path.size() < ending.size()) return false;
  std::string end = path.substr(path.size() - ending.size());
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ending;
}

// What a file of the host's own layouts is, when path names one: the preview draws neither.
std::string hostFileKind(const std::string& path) {
  hostfiles::Protocol protocol;
  hostfiles::VtcHeaderRead vtc;
  std::string error;
  // Checked by ending first. Only when the ending does not match is the host reader tried, so a
  // protocol under another name is still recognised.
  if (endsIn(path, ".prt") || hostfiles::readProtocolFile(path, protocol, error)) {
    return "a stimulation protocol";
  }
  if (endsIn(path, ".vtc") || hostfiles::readVtcHeader(path, vtc, error)) {
    return "a VTC (functional data)";
  }
  // An empty result tells previewCommand to report the reader's own error instead.
  return std::string();
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Identical text counts as the same file even if it does not exist. Otherwise equivalent
  // resolves links and relative paths, and gives false when either path cannot be resolved.
  return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

const ToolHelp kPreviewHelp = {
    "folwyn-preview",
    "draws a design matrix or a confound file (SDM or RTC form), read as the plug-in's own "
    "readers read it, as one SVG picture: a heat map of the whole matrix and the time course of "
    "every predictor",
    "[--motion] [--form sdm|rtc] IN.sdm|IN.rtc OUT.svg",
    {
        {"--motion", "read IN with the motion reader (six estimates a row, names not read)"},
        {"--form sdm|rtc",
         "read IN in this form (default: RTC when its name holds \".rtc\", as the plug-in "
         "decides)"},
    },
    "folwyn-preview run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.sdm run1/merged.svg",
    "0 the preview was written, 1 a usage error, 2 IN cannot be read or drawn, 3 OUT cannot be "
    "written",
};

int previewCommand(int argc, char** argv) {
  PreviewReader reader = PreviewReader::Predictors;
  bool formGiven = false;
  PreviewForm form = PreviewForm::Sdm;
  std::string inPath;
  std::string outPath;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--motion") {
      reader = PreviewReader::Motion;
    } else if (arg == "--form") {
      // The value is taken even if it starts with "-". When none is left, it is empty and rejected
      // by the next line.
      const std::string value = i + 1 < argc ? argv[++i] : "";
      if (value != "sdm" && value != "rtc") return usageError("--form needs sdm or rtc");
      formGiven = true;
      form = value == "rtc" ? PreviewForm::Rtc : PreviewForm::Sdm;
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (inPath.empty()) {
      inPath = arg;
    } else if (outPath.empty()) {
      outPath = arg;
    } else {
      return usageError("more than one output file given");
    }
  }
  if (inPath.empty() || outPath.empty()) return usageError("IN and OUT.svg are needed");
  // A preview never replaces a design matrix or confound file by a picture.
  if (!endsIn(outPath, ".svg")) return usageError("the output file must end in .svg");
  if (sameFile(inPath, outPath)) return usageError("the output file is the input file");
  // An explicit --form always wins over the guess from the input's name.
  if (!formGiven) form = previewFormOfPath(inPath);

  PreviewMatrix matrix;
  std::string error;
  if (!readPreviewMatrix(inPath, form, reader, matrix, error)) {
    // Host layouts are looked for only after reading fails, so a readable matrix is drawn whatever
    // its name.
    const std::string kind = hostFileKind(inPath);
    if (!kind.empty()) {
      return failure(kInputStatus, inPath + " is " + kind +
                                       ": folwyn-preview draws design matrices and confound "
                                       "files (SDM or RTC form), not protocols or VTCs");
    }
    return failure(kInputStatus, inPath + ": " + error);
  }
  // The predictor limit is checked after reading and before drawing, so an oversized input writes
  // nothing and gives the input status.
  if (matrix.predictors.size() > kMaxPreviewPredictors) {
    return failure(kInputStatus, inPath + ": " + std::to_string(matrix.predictors.size()) +
                                     " predictors, more than the " +
                                     std::to_string(kMaxPreviewPredictors) + " a preview draws");
  }
  // drawPreviewSvg builds the whole picture in memory before the write, which either replaces OUT
  // completely or leaves it untouched.
  if (!fileio::writeFileAtomically(outPath, drawPreviewSvg(matrix), error)) {
    return failure(kOutputStatus, error);
  }
  std::cout << "folwyn-preview: preview of " << inPath << " written to " << outPath << " ("
            << matrix.predictors.size() << " predictors, " << matrix.header.nrOfDataPoints
            << " data points)\n";
  return 0;
}

}  // namespace folwyn_tools
