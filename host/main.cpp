// TarnwickNZ.exe, the stand-in host, built with the compiler of the rest of the project.
#include "host/host_main.h"

int main(int argc, char** argv) {
  return standin::runStandinHost(argc, argv, standin::nativePluginObjectCalls());
}
