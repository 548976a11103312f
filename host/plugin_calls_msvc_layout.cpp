// Calls into a plug-in object of Microsoft's C++ ABI from code of another compiler: through
// the object's virtual table as that ABI lays it out (platform/msvc_object.h).
#include "host/plugin_calls.h"
#include "platform/msvc_object.h"

namespace standin {
namespace {

// createPlugin's own type, without the class: the object is only passed along.
using CreateFunction = void* (*)();

MsvcPluginObject* objectOf(void* plugin) {
  return static_cast<MsvcPluginObject*>(plugin);
}

void* create(void* createPlugin) {
  return reinterpret_cast<CreateFunction>(createPlugin)();
}

bool initPlugin(void* plugin) {
  return objectOf(plugin)->vtable->initPlugin(plugin);
}

bool execute(void* plugin) {
  return objectOf(plugin)->vtable->execute(plugin);
}

void destroy(void* plugin) {
  if (plugin == nullptr) return;
  objectOf(plugin)->vtable->scalarDeletingDestructor(plugin, kMsvcDeleteFlag);
}

}  // namespace

const PluginObjectCalls& nativePluginObjectCalls() {
  static const PluginObjectCalls calls{create, initPlugin, execute, destroy};
  return calls;
}

}  // namespace standin
