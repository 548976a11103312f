// Writing stimulation protocols (*.prt) in the host's text form (see protocol_file.h), laid out
// as the host's own protocols are:
//
//   FileVersion:        2
//   <blank>
//   ResolutionOfTime:   msec
//   <blank>
//   Experiment:         NAME
//   <blank>
//   BackgroundColor:    0 0 0          (and the other display fields, one a line)
//   <blank>
//   ParametricWeights:  K              (only when K > 0, then a blank line)
//   NrOfConditions:  N
//   <blank>
//   then per condition: its name, its number of intervals, one line "start end" per interval
//   (each number right-aligned in the width of the protocol's longest number, then its K
//   weights), "Color: r g b", and a blank line between conditions.
#pragma once

#include <string>

#include "hostfiles/protocol_file.h"

namespace hostfiles {

// The text of protocol. Weights are written in the shortest form that reads back to the same
// number. The text parses back to protocol (parseProtocol) when protocol is one the host's
// records hold: names not empty, without line breaks or blanks at either end and within their
// room, intervals not negative and ordered, finite weights, weightsPerInterval of them per
// interval.
std::string formatProtocol(const Protocol& protocol);

// Writes protocol to path (a narrow path in the process code page), whole or not at all, and
// only when it reads back as written: its text is parsed back before anything is written, and
// the file written is read back with readProtocolFile; both must give protocol again. False with
// error set to one clause when the text does not read back (nothing is written), the file cannot
// be written (a file at path is left as it was) or does not read back from the disk (it is
// removed).
bool writeProtocolFile(const std::string& path, const Protocol& protocol, std::string& error);

}  // namespace hostfiles
