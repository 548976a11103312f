// Creates the plug-in object in the C++ ABI of the hosts this library serves.
#pragma once

class TWNZPluginInterface;

// A new Folwyn; ownership passes to the caller, who destroys it with `delete` through the
// host's declaration of TWNZPluginInterface. Null when memory runs out.
//   plugin_object_gcc.cpp   the object of this library's own compiler (Linux; Windows hosts
//                           built with GCC)
//   plugin_object_msvc.cpp  the object laid out for hosts built with Microsoft's compiler
TWNZPluginInterface* newPluginObject();
