/*
 * Holds the shared plumbing of folwyn-import: the help text, the three ways a command reports to
 * err, a same-file check, and the dispatcher. The dispatcher hands the words after a command name
 * to eventsCommand, motionCommand or bidsCommand. Every message starts with "folwyn-import: ", and
 * usage errors also print the usage line, so a command only returns the status these helpers give.
 */
#include "tools/import/import_command.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/native_path.h"
#include "tools/import/import_commands.h"

namespace folwyn_tools {

// The help the usage line is drawn from. Options shared by several commands are listed once, with
// notes where their meaning differs between commands, as with --vtc.
const ToolHelp kImportHelp = {
    "folwyn-import",
    "writes a batch for a study kept in the BIDS layout: protocols from events files, motion "
    "files from the common motion-correction outputs, and a whole dataset's protocols, motion "
    "files and file list at once, checked as folwyn-check checks it",
    "events EVENTS.tsv OUT.prt [--conditions A,B,...] [--weights COLUMN]\n"
    "           [--no-rest] [--vtc FILE [--drop-first N] | --run-seconds S]\n"
    "       folwyn-import motion INPUT OUT_3DMC.sdm --from fmriprep|spm|fsl|afni|hcp\n"
    "           [--drop-first N]\n"
    "       folwyn-import bids DATASET OUT [--derivatives DIR] [--task T] [--vtc TEMPLATE]\n"
    "           [--conditions A,B,...] [--weights COLUMN] [--drop-first N] [--no-rest]",
    {
        {"--conditions A,B,...",
         "the conditions and their order (a listed one absent from a run has no interval)"},
        {"--weights COLUMN", "that column of the events file gives each event's parametric weight"},
        {"--no-rest", "no Rest condition first (answer \"no\" to skipping the first condition)"},
        {"--vtc FILE | TEMPLATE",
         "the run's VTC (events: Rest to its end); bids: the VTCs' names, with {sub} {ses} "
         "{task} {run} {stem}"},
        {"--run-seconds S", "events: the run's length, when its VTC is not made yet"},
        {"--from SOURCE", "motion: the program that wrote INPUT"},
        {"--drop-first N", "the VTCs leave out the first N volumes"},
        {"--derivatives DIR", "bids: fMRIPrep's outputs (default DATASET/derivatives/fmriprep)"},
        {"--task T", "bids: only the runs of task T"},
    },
    "folwyn-import bids ~/studies/objects ~/batch/objects",
    "0 written, 1 a usage error, 2 an input cannot be read, 3 an output cannot be written",
};

// Prints the message and then the usage line, and always returns kImportUsageError.
int importUsageError(std::ostream& err, const std::string& message) {
  err << "folwyn-import: " << message << "\n" << usageLine(kImportHelp);
  return kImportUsageError;
}

// The caller chooses the status, either an input or an output failure, and only the message is
// printed.
int importFailure(std::ostream& err, int status, const std::string& message) {
  err << "folwyn-import: " << message << "\n";
  return status;
}

// A warning is printed and leaves the command's status unchanged.
void importWarning(std::ostream& err, const std::string& message) {
  err << "folwyn-import: warning: " << message << "\n";
}

// Equal text short-circuits the filesystem query. The error_code overload reports failures instead
// of throwing, and any such failure counts as two different files.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(fileio::nativePath(a), fileio::nativePath(b), error);
}

int importCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // argv starts at the command name, not the program name, so an argc below 1 means no command was
  // given.
  if (argc < 1) return importUsageError(err, "no command given");
  const std::string command = argv[0];
  // Only the words after the command name go to the command.
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (command == "events") return eventsCommand(words, out, err);
  if (command == "motion") return motionCommand(words, out, err);
  if (command == "bids") return bidsCommand(words, out, err);
  return importUsageError(err, "unknown command " + command);
}

}  // namespace folwyn_tools
