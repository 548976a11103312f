// The stand-in host's command line, apart from the program's entry point, so that executables
// built in other C++ ABIs run the same host (host/msvc/).
#pragma once

#include "host/plugin_calls.h"

namespace standin {

// Runs TarnwickNZ.exe with the arguments argv[1..argc-1] (argv[0] is the program), calling the
// plug-in object through calls. Returns the program's exit status (see the usage text): 0 when
// every run returned true, 1 usage error, 2 library not loaded (or no object created),
// 3 initPlugin refused, 4 execute returned false.
int runStandinHost(int argc, char** argv, const PluginObjectCalls& calls);

}  // namespace standin
