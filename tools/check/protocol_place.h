// Which protocol file the host takes for a group. The plug-in hands the host only the protocol's
// file name (in the VTC's header); the host looks for a file of that name in the VTC's folder,
// then in the folder of the current anatomical document, and nowhere else.
#pragma once

#include <optional>
#include <string>

#include "batch/list_entry.h"
#include "tools/check/list_check.h"

namespace folwyn_tools {

// What the list check says when the host would not take the listed protocol: a problem when it
// finds no file of its name in the VTC's folder or (when anatomical names the anatomical
// document) in that document's folder, or finds another protocol of that name there first; a
// note when what it finds first is a copy of the listed file. None when it takes the listed file.
std::optional<Finding> protocolPlaceFinding(const ListEntry& protocol, const ListEntry& vtc,
                                            const std::string& anatomical);

}  // namespace folwyn_tools
