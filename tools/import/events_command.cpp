// folwyn-import events EVENTS.tsv OUT.prt [--conditions A,B,...] [--weights COLUMN] [--no-rest]
//   [--vtc FILE [--drop-first N] | --run-seconds S]
#include <ostream>

#include "fileio/native_path.h"
#include "hostfiles/protocol_writer.h"
#include "tools/import/bids_names.h"
#include "tools/import/events_protocol.h"
#include "tools/import/import_command.h"
#include "tools/import/import_commands.h"
#include "tools/import/import_options.h"
#include "tools/import/run_inputs.h"

namespace folwyn_tools {
namespace {

// True when text ends with ending. The size check comes first so the compare never starts before
// the beginning of text: for "a.prt" and ".prt" it compares the last 4 bytes.
bool endsWith(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(),
                                                      ending.data(), ending.size()) == 0;
}

}  // namespace

// Checks the arguments, reads the run's timing and then the events, builds the protocol, warns,
// writes the protocol and prints one summary line. Each failure returns its status before
// writeProtocolFile is reached, so an error leaves no protocol written.
int eventsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  ImportArguments arguments;
  std::string error;
  if (!parseImportArguments(
          words,
          {"--conditions", "--weights", "--no-rest", "--vtc", "--run-seconds", "--drop-first"},
          arguments, error)) {
    return importUsageError(err, error);
  }
  if (arguments.positional.size() != 2) {
    return importUsageError(err, "events needs an events file and a protocol to write");
  }
  const std::string& eventsPath = arguments.positional[0];
  const std::string& protocolPath = arguments.positional[1];
  if (!endsWith(protocolPath, ".prt")) {
    return importUsageError(err,
                            "the protocol's name must end in .prt (the plug-in finds "
                            "protocols by it)");
  }
  // sameFile catches equal text and also two spellings of one existing file, such as "./a.tsv" and
  // "a.tsv".
  if (sameFile(eventsPath, protocolPath)) {
    return importUsageError(err, "the protocol would replace the events file");
  }
  // The run's end has two sources. With both given, the VTC's end would silently replace the
  // seconds given, so the pair is refused.
  if (!arguments.vtc.empty() && arguments.runMilliseconds) {
    return importUsageError(err, "give the run's length by --vtc or by --run-seconds, not both");
  }
  // A drop count alone gives no shift, because only the VTC's repetition time turns N volumes into
  // a time.
  if (arguments.dropFirst > 0 && arguments.vtc.empty()) {
    return importUsageError(err,
                            "--drop-first needs --vtc, whose repetition time gives the "
                            "time of the volumes dropped");
  }

  ProtocolPlan plan;
  plan.rest = !arguments.noRest;
  plan.weights = !arguments.weights.empty();
  plan.runEndMs = arguments.runMilliseconds;
  EventsOptions options;
  options.weightsColumn = arguments.weights;
  // This must come before the events are read. readEventsFile applies options.shiftPicoseconds as
  // it reads, and the VTC's end becomes the end of Rest.
  if (!arguments.vtc.empty()) {
    RunTiming timing;
    if (!readRunTiming(arguments.vtc, timing, error) ||
        !droppedTime(arguments.dropFirst, timing, options.shiftPicoseconds, error)) {
      return importFailure(err, kImportInputError, error);
    }
    plan.runEndMs = timing.endMs;
  }
  EventsRead events;
  if (!readEventsFile(eventsPath, options, events, error)) {
    return importFailure(err, kImportInputError, error);
  }
  // The experiment name comes from the events file's own name, not its directory.
  plan.experiment = experimentNameOf(fileio::narrowPath(fileio::nativePath(eventsPath).filename()));
  if (arguments.conditions) {
    plan.conditions = *arguments.conditions;
  } else {
    for (const TrialType& type : events.types) plan.conditions.push_back(type.name);
  }
  RunProtocol run;
  if (!buildProtocol(events, plan, run, error)) {
    return importFailure(err, kImportInputError, eventsPath + ": " + error);
  }
  // Warnings are printed before the write, so they appear even when writing fails.
  for (const std::string& warning : protocolWarnings(events, run)) {
    importWarning(err, eventsPath + ": " + warning);
  }
  if (!hostfiles::writeProtocolFile(protocolPath, run.protocol, error)) {
    return importFailure(err, kImportOutputError, protocolPath + ": " + error);
  }
  out << protocolPath << ": " << protocolSummary(events, plan, run) << "\n";
  // Without Rest, the plug-in's usual "skip the first condition" answer would drop the first task
  // condition. The message names that condition, or falls back to a general phrase when none was
  // planned.
  if (!plan.rest) {
    out << "Without Rest, answer \"no\" to the plug-in's question whether to skip the first "
           "condition for this run, or "
        << (plan.conditions.empty() ? std::string("its first condition")
                                    : "\"" + plan.conditions.front() + "\"")
        << " is left out of its design matrix.\n";
  }
  return kImportWritten;
}

}  // namespace folwyn_tools
