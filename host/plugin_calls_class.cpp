// Calls into a plug-in object through the class declaration, in the C++ ABI of the compiler that
// builds this file. Uses no library, so that it builds also without a C++ standard library.
#include "host/plugin_calls.h"
#include "plugin/folwyn_plugin.h"

namespace standin {
namespace {

TWNZPluginInterface* objectOf(void* plugin) {
  return static_cast<TWNZPluginInterface*>(plugin);
}

void* create(void* createPlugin) {
  return reinterpret_cast<CreatePluginFunction>(createPlugin)();
}

bool initPlugin(void* plugin) {
  return objectOf(plugin)->initPlugin();
}

bool execute(void* plugin) {
  return objectOf(plugin)->execute();
}

void destroy(void* plugin) {
  delete objectOf(plugin);
}

}  // namespace

const PluginObjectCalls& nativePluginObjectCalls() {
  static const PluginObjectCalls calls{create, initPlugin, execute, destroy};
  return calls;
}

}  // namespace standin
