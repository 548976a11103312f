// The stand-in host's services as a DLL built with MinGW (tarnwick_standin.dll), for the host
// executable of this folder, which is built in Microsoft's C++ ABI without a C++ standard
// library. Plain C, so that both compilers agree on it.
#pragma once

#include "host/plugin_calls.h"

#if defined(STANDIN_LIBRARY_BUILDING)
#define STANDIN_LIBRARY_API __declspec(dllexport)
#else
#define STANDIN_LIBRARY_API __declspec(dllimport)
#endif

extern "C" {

// Runs the stand-in host on the process's command line (its program name first, quoted and
// escaped as Windows passes it), calling the plug-in object through calls, which the caller
// owns. Returns the exit status of runStandinHost (host/host_main.h); 1 when commandLine or calls
// is null, 5 when the host stopped on an unexpected error (printed).
STANDIN_LIBRARY_API int standinHostMain(const char* commandLine, const PluginObjectCalls* calls);

}  // extern "C"
