// folwyn-import: from a BIDS dataset to a batch. Three commands: protocols from events files,
// motion files from the common motion-correction outputs, and a whole dataset at once with its
// file list, checked as folwyn-check checks it.
#pragma once

#include <iosfwd>

namespace folwyn_tools {

inline constexpr char kImportUsage[] =
    "usage: folwyn-import events EVENTS.tsv OUT.prt [--conditions A,B,...] [--weights COLUMN]\n"
    "           [--no-rest] [--vtc FILE [--drop-first N] | --run-seconds S]\n"
    "       folwyn-import motion INPUT OUT_3DMC.sdm --from fmriprep|spm|fsl|afni|hcp\n"
    "           [--drop-first N]\n"
    "       folwyn-import bids DATASET OUT [--derivatives DIR] [--task T] [--vtc TEMPLATE]\n"
    "           [--conditions A,B,...] [--weights COLUMN] [--drop-first N] [--no-rest]\n";

// Exit statuses of every command.
inline constexpr int kImportWritten = 0;      // the outputs were written
inline constexpr int kImportUsageError = 1;   // the command line is wrong; nothing written
inline constexpr int kImportInputError = 2;   // an input cannot be read; nothing written
inline constexpr int kImportOutputError = 3;  // an output cannot be written

// Runs the command that argv (the argc words after the program name) names. What it did goes to
// out (one summary line per output), warnings and errors to err, each error one line naming the
// file (and line) it concerns, a usage error followed by kImportUsage. Returns the exit status.
int importCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace folwyn_tools
