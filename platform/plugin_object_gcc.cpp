// The plug-in object of this library's own compiler, for hosts built with the same compiler.
#include <new>

#include "platform/plugin_object.h"
#include "plugin/folwyn_plugin.h"

TWNZPluginInterface* newPluginObject() {
  return new (std::nothrow) Folwyn();
}
