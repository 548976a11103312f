#include "batch/batch_driver.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "batch/file_list.h"
#include "batch/run_options.h"
#include "batch/vtc_header.h"
#include "confounds/confound_stage.h"
#include "design/design_matrix.h"
#include "design/path_names.h"
#include "plugin/folwyn_version.h"
#include "plugin/host_services.h"

namespace {

void logLine(const char* format, std::initializer_list<FormatArg> args) {
  logFormatted<kDriverLineSize>(format, args);
}

// A line that quotes one path, whole.
void logPathLine(const char* format, const char* path) {
  logFormatted<kPathLineSize>(format, {path});
}

// Asks the run's questions and logs each answer. False when the predictor prompt was cancelled;
// the other questions are asked all the same.
bool askRunOptions(RunOptions& options) {
  options.hrfKind = hostApi.nzYesNoMessageBox(
      "Would you like to apply the 2-gamma HRF (click 'Yes') or the Boynton HRF (click 'No')?");
  logLine("HRF function: %s", {options.hrfKind == TwoGamma ? "2-gamma" : "Boynton"});

  options.predictorValue =
      hostApi.nzGetFloatInput("Please enter the value for the predictor:", 1.0f, -100.0f, 100.0f);
  const bool cancelled = options.predictorValue == kCancelledPredictorValue;
  logLine("Predictor value: %f", {static_cast<double>(options.predictorValue)});

  options.skipFirstCondition =
      hostApi.nzYesNoMessageBox(
          "Skip first condition of protocol for creation of design matrix (if this is the "
          "fixation condition)?") != 0;
  logLine("Set to skip first condition: %s", {options.skipFirstCondition ? "yes" : "no"});

  options.applyZTransform =
      hostApi.nzYesNoMessageBox("Would you like to z-transform the confound(s)?") != 0;
  logLine("z-transform the confound(s): %s", {options.applyZTransform ? "yes" : "no"});
  return !cancelled;
}

// What the run's groups came to, for its closing lines.
struct RunTally {
  int protocols = 0;
  int unconverted = 0;  // groups that saved no design matrix
  int unmerged = 0;     // groups with confounds whose design matrix was saved but not merged
  int longer = 0;       // groups with a merged file longer than their design matrix
};

// One protocol group of the list. True when its design matrix was saved; then stage holds what
// its confound stage came to.
bool convertGroup(const std::vector<ListEntry>& list, const ProtocolGroup& group,
                  const RunOptions& options, ConfoundStageOutcome& stage) {
  const std::size_t p = group.protocol;
  const std::size_t end = group.end;
  if (p + 1 >= end || list[p + 1].kind != VtcEntry) {
    logText("No VTC file found for PRT");
    return false;
  }
  char vtcPath[kPathSize];
  copyWhole(vtcPath, sizeof vtcPath, list[p + 1].path.c_str());
  logPathLine("\nLoad %s to VMR...", vtcPath);

  if (hostApi.nzLinkVTCToCurrentVMR(vtcPath, 1) != 1) {
    logText("Did not succeed in linking and generating.");
    return false;
  }
  VtcHeader header{};
  if (hostApi.nzGetHeaderOfVTCOfCurrentVMR(&header) == 0) {
    logText("Not able to retrieve VTC header information.");
    return false;
  }
  hostApi.nzClearProtocol();
  hostApi.nzClearDesignMatrix();

  // The name as the list writes it: the list's folder never changes the protocol the VTC names.
  const std::string protocolFileName =
      extractFileName(list[p].written.c_str(), false, false).value_or(std::string());
  if (!copyWhole(header.protocolFileName, sizeof header.protocolFileName,
                 protocolFileName.c_str())) {
    // A cut name would tie another protocol to the VTC.
    logLine("Protocol file name too long for the VTC header: %s", {protocolFileName.c_str()});
    return false;
  }
  hostApi.nzSetHeaderOfVTCOfCurrentVMR(&header);
  logLine("Linking %s to VTC...", {protocolFileName.c_str()});

  char designMatrixName[kDesignMatrixNameSize] = "";
  const bool saved = createDesignMatrixFromProtocol(
      options.hrfKind, true, options.predictorValue, options.skipFirstCondition, true,
      header.numberOfVolumes, designMatrixName, vtcPath);
  hostApi.nzSaveVTCOfCurrentVMR(vtcPath);
  logPathLine("New SDM name: %s", designMatrixName);

  if (!saved) {
    // Never merge into a design matrix left by an earlier run.
    logText("No design matrix saved for this protocol: confounds not merged.");
    return false;
  }
  std::span<const ListEntry> confounds(list.data() + p + 2, end - (p + 2));
  stage = runConfoundStage(confounds, designMatrixName, options.applyZTransform);
  return true;
}

// The closing lines of a run that read its list: success only when every group saved its design
// matrix and merged its confounds from files that fit it.
void logClosingLines(const RunTally& tally) {
  const int total = tally.protocols;
  if (total == 0) {
    logText("No protocol files (*.prt) found in the file list.");
    return;
  }
  if (tally.unconverted == 0 && tally.unmerged == 0 && tally.longer == 0) {
    logText("*.sdm file(s) available in the *.vtc file directory.");
    return;
  }
  if (tally.unconverted > 0) {
    logLine("Warning: %d of %d protocol(s) could not be converted.", {tally.unconverted, total});
  }
  if (tally.unmerged > 0) {
    logLine("Warning: confounds of %d of %d protocol(s) could not be merged.",
            {tally.unmerged, total});
  }
  if (tally.longer > 0) {
    logLine("Warning: confounds of %d of %d protocol(s) were longer than their design matrix.",
            {tally.longer, total});
  }
}

// Converts every protocol group of the list and logs the closing line of the whole run.
void convertList(const char* listPath, const RunOptions& options) {
  int declaredCount = 0;
  std::vector<ListEntry> list;
  if (!readFileList(listPath, declaredCount, list)) return;
  logPathLine("Generating SDM(s) from: %s", listPath);

  const std::vector<ProtocolGroup> groups = protocolGroups(list);
  if (groups.size() != static_cast<std::size_t>(declaredCount)) {
    logText("Warning: not all files have been properly read or classified.");
  }

  RunTally tally;
  tally.protocols = static_cast<int>(groups.size());
  for (const ProtocolGroup& group : groups) {
    ConfoundStageOutcome stage;
    if (!convertGroup(list, group, options, stage)) {
      ++tally.unconverted;
      continue;
    }
    if (stage.hasConfounds && !stage.merged) ++tally.unmerged;
    if (stage.longerThanRun) ++tally.longer;
  }
  logClosingLines(tally);
}

}  // namespace

bool runBatch() {
  hostApi.nzShowLogTab();
  logText("\n" FOLWYN_PLUGIN_NAME_TEXT "> Started...");
  int vmrDims[3] = {0, 0, 0};
  if (hostApi.nzGetCurrentVMR(&vmrDims[0], &vmrDims[1], &vmrDims[2]) == nullptr) {
    hostApi.nzMessageBox(
        "This plugin requires that a VMR document is available and selected in Tarnwick NZ.");
    logText("No VMR present, action cancelled.");
    return false;
  }

  RunOptions options;
  bool cancelled = !askRunOptions(options);
  char listPath[kPathSize] = "";
  if (!cancelled) {
    cancelled = hostApi.nzGetOpenFileName("Please select the file list", "",
                                          "PRT-VTC(-SDM) file list (*.txt)", listPath) == 0;
    listPath[kPathSize - 1] = '\0';
  }
  if (cancelled) {
    logText("Cancelled further operations.");
  } else {
    convertList(listPath, options);
  }
  logText("Finished.\n");
  return true;
}
