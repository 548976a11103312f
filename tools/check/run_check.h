// What the list check knows of a group's run before the batch: the header of its VTC (never its
// data) and its protocol, read by the readers the stand-in host uses, and what the protocol's
// events and the confound files' lengths tell against the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/file_list.h"
#include "hostfiles/protocol_file.h"
#include "hostfiles/vtc_file.h"
#include "tools/check/list_check.h"

namespace folwyn_tools {

struct RunFacts {
  std::optional<hostfiles::VtcHeader> vtc;      // the VTC's header, when the reader took it
  std::optional<hostfiles::Protocol> protocol;  // the protocol, when the reader took it
};

// Reads the header of vtc (a listed file that exists) into facts.vtc. Adds a problem when the
// reader refuses it ("cannot be read as a VTC: ...") or the file is shorter than its header
// promises (the host cannot link it), a note when it is longer. facts.vtc is set whenever the
// header was read, cut short or not: its volumes are still the run's.
void readRunVtc(const ListEntry& vtc, RunFacts& facts, std::vector<Finding>& findings);

// Reads protocol (a listed file that exists) into facts.protocol; a problem when the reader
// refuses it (the host would not take it up), with the reader's reason.
void readRunProtocol(const ListEntry& protocol, RunFacts& facts, std::vector<Finding>& findings);

// The protocol against the run, when both are known: a problem for events that reach past the
// run's end and for a protocol in msec whose VTC has no repetition time; a note for each
// condition without any event. Nothing when either is unknown.
void checkProtocolAgainstRun(const ListEntry& protocol, const RunFacts& facts,
                             std::vector<Finding>& findings);

// The line printed under a group's heading: "run: N volumes, TR T ms; protocol: K conditions
// (first: NAME), M events, ends at volume V" (or "ends at S s" for a protocol in msec, "TR
// unknown" for a header without one); "run: unknown" and "protocol: unknown" stand for what
// could not be read.
std::string runLine(const RunFacts& facts);

}  // namespace folwyn_tools
