// The entry of the stand-in host's services DLL: splits the command line it is handed and runs
// the host's command line with the calls of the executable.
#include "host/msvc/standin_library.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/host_main.h"

int standinHostMain(const char* commandLine, const PluginObjectCalls* calls) {
  if (commandLine == nullptr || calls == nullptr) return 1;
  // No exception may leave for the caller, whose runtime knows nothing of this one's.
  try {
    std::vector<std::string> arguments = standin::splitCommandLine(commandLine);
    if (arguments.empty()) arguments.push_back("TarnwickNZ.exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int status =
        standin::runStandinHost(static_cast<int>(arguments.size()), argv.data(), *calls);
    std::fflush(nullptr);
    return status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "TarnwickNZ.exe: unexpected error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "TarnwickNZ.exe: unexpected error\n");
  }
  std::fflush(nullptr);
  return 5;
}
