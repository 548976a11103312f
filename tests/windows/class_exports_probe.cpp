// Not part of any program: check_exports.sh compiles this with clang in Microsoft's C++ ABI to
// learn the decorated names under which that compiler exports the members of the plug-in
// classes as plugin/folwyn_plugin.h declares them (each defined here, empty).
#include "plugin/folwyn_plugin.h"

TWNZPluginInterface::TWNZPluginInterface() {}
TWNZPluginInterface::TWNZPluginInterface(const TWNZPluginInterface&) {}
TWNZPluginInterface& TWNZPluginInterface::operator=(const TWNZPluginInterface&) {
  return *this;
}
TWNZPluginInterface::~TWNZPluginInterface() {}
Folwyn::Folwyn() {}
Folwyn::~Folwyn() {}
bool Folwyn::execute() {
  return false;
}
bool Folwyn::initPlugin() {
  return false;
}
