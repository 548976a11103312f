// Calls into a plug-in object of this compiler's own C++ ABI, through the class declaration.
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
