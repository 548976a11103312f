// The stand-in host's documents: the current anatomical document, the VTC linked to it, the
// current protocol and design matrix.
#pragma once

#include <string>

namespace standin {

// Makes vmrPath the current anatomical document (it must exist); an empty path means none.
// False with error set when the file does not exist.
bool openAnatomicalDocument(const std::string& vmrPath, std::string& error);

// The subcommand that writes a VTC file in the host's layout:
//   make-vtc --volumes N --tr MS [--resolution R] [--box XS,XE,YS,YE,ZS,ZE]
//            [--data-type uint16|float] [--source NAME] [--protocol PRT --condition NAME] OUT.vtc
// args are the words after "make-vtc". Returns the process exit status.
int makeVtcCommand(int argc, char** argv);

}  // namespace standin
