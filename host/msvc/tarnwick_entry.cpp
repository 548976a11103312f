// TarnwickNZ.exe as a host built with Microsoft's C++ compiler: compiled by clang in that ABI
// (x86_64-pc-windows-msvc) and linked without any C or C++ runtime. It declares the plug-in
// classes as the plug-in's header gives them and makes every call into the plug-in object
// through that declaration (plugin_calls_class.cpp, compiled with it): createPlugin, initPlugin,
// execute and delete. Everything else is the stand-in host's services in tarnwick_standin.dll,
// to which this executable's exports of the host functions are forwarded.
#include "host/msvc/standin_library.h"
#include "host/plugin_calls.h"

// The two functions of kernel32.dll it needs, declared here: there are no Windows headers.
extern "C" {
__declspec(dllimport) const char* __stdcall GetCommandLineA();
[[noreturn]] __declspec(dllimport) void __stdcall ExitProcess(unsigned exitCode);
}

// The entry point (lld-link /entry): hands the command line and the calls to the services and
// ends the process with their status.
extern "C" void tarnwickEntry() {
  const int status = standinHostMain(GetCommandLineA(), &standin::nativePluginObjectCalls());
  ExitProcess(static_cast<unsigned>(status));
}
