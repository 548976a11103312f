// folwyn-import motion INPUT OUT_3DMC.sdm --from fmriprep|spm|fsl|afni|hcp [--drop-first N]
#include <ostream>

#include "batch/file_list.h"
#include "fileio/native_path.h"
#include "fileio/whole_file.h"
#include "tools/import/import_command.h"
#include "tools/import/import_commands.h"
#include "tools/import/import_options.h"
#include "tools/import/run_inputs.h"

namespace folwyn_tools {

// The checks run in order (options, two positional paths, --from, the output's file name, input
// against output), so a usage error writes nothing. The input is read and converted in full before
// the output is written, so a bad input leaves no output. Usage errors return 1, an unreadable
// input 2 and a failed write 3.
int motionCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  ImportArguments arguments;
  std::string error;
  if (!parseImportArguments(words, {"--from", "--drop-first"}, arguments, error)) {
    return importUsageError(err, error);
  }
  if (arguments.positional.size() != 2) {
    return importUsageError(err, "motion needs a motion file to read and one to write");
  }
  const std::string& inputPath = arguments.positional[0];
  const std::string& outputPath = arguments.positional[1];
  MotionSource source;
  if (arguments.from.empty() || !motionSourceNamed(arguments.from, source)) {
    return importUsageError(err,
                            "--from needs the program that wrote the motion file: "
                            "fmriprep, spm, fsl, afni or hcp");
  }
  // The plug-in takes a list entry for motion estimates by "_3DMC" in it, and reads it in the
  // RTC form when it holds ".rtc": the name must lead it to this file's form.
  const std::string name = fileio::narrowPath(fileio::nativePath(outputPath).filename());
  // Only the file name is tested, so a directory whose name holds _3DMC does not satisfy it.
  if (classifyListEntry(name) != MotionEntry || name.find(".rtc") != std::string::npos) {
    return importUsageError(err,
                            "the motion file's name must hold _3DMC (and neither .prt, .vtc "
                            "nor .rtc), such as run1_3DMC.sdm: the plug-in knows motion "
                            "files by it");
  }
  // Rejected outright, so that the output never takes the place of the motion file it is converted
  // from.
  if (sameFile(inputPath, outputPath)) {
    return importUsageError(err, "the motion file would replace its input");
  }
  hostfiles::MotionColumns columns;
  if (!readMotionFile(inputPath, source, arguments.dropFirst, columns, error)) {
    return importFailure(err, kImportInputError, error);
  }
  if (!fileio::writeFileAtomically(outputPath, hostfiles::formatMotionSdm(columns), error)) {
    return importFailure(err, kImportOutputError, outputPath + ": " + error);
  }
  out << outputPath << ": " << motionSummary(columns);
  // The row count in the summary is taken after dropping, so 200 rows with --drop-first 5 report
  // 195 rows.
  if (arguments.dropFirst > 0) out << " (the first " << arguments.dropFirst << " dropped)";
  out << "\n";
  return kImportWritten;
}

}  // namespace folwyn_tools
