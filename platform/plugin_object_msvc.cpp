// The plug-in object for hosts built with Microsoft's compiler: the hand-laid object of
// msvc_object.h. The host sees it through its own declaration of TWNZPluginInterface.
#include "platform/msvc_object.h"
#include "platform/plugin_object.h"

TWNZPluginInterface* newPluginObject() {
  return reinterpret_cast<TWNZPluginInterface*>(newMsvcFolwyn());
}
