// The three commands of folwyn-import and what they share in reporting. Each takes the words
// after its name, prints to out what it wrote and to err its warnings and errors, and returns
// the exit status (import_command.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace folwyn_tools {

// folwyn-import events EVENTS.tsv OUT.prt ...: one run's protocol.
int eventsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// folwyn-import motion INPUT OUT_3DMC.sdm --from SOURCE ...: one run's motion file.
int motionCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// folwyn-import bids DATASET OUT ...: every run of a dataset and the file list.
int bidsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// Prints "folwyn-import: MESSAGE" and the usage to err; returns kImportUsageError.
int importUsageError(std::ostream& err, const std::string& message);

// Prints "folwyn-import: MESSAGE" to err; returns status.
int importFailure(std::ostream& err, int status, const std::string& message);

// Prints "folwyn-import: warning: MESSAGE" to err.
void importWarning(std::ostream& err, const std::string& message);

// Whether two paths (narrow, in the process code page) name one file.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace folwyn_tools
