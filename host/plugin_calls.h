// How the stand-in host calls the plug-in object: create it, initPlugin, execute, delete. The
// calls are made in the C++ ABI of the library's hosts, by code compiled for that ABI; the rest
// of the stand-in host only passes the object along.
#pragma once

extern "C" {

// Plain function pointers, so that a host executable compiled in another C++ ABI can hand its
// own calls to the stand-in host's services (host/msvc/). The object is a TWNZPluginInterface*
// that the services only pass along, so they hold no trace of the plug-in's classes.
struct PluginObjectCalls {
  // Calls the library's createPlugin, found at that address; the new object, or null.
  void* (*create)(void* createPlugin);
  bool (*initPlugin)(void* plugin);
  bool (*execute)(void* plugin);
  // `delete plugin` through the class declaration; does nothing for null.
  void (*destroy)(void* plugin);
};

}  // extern "C"

namespace standin {

// The calls of a host for the libraries it loads:
//   plugin_calls_class.cpp        through the class declaration, in the ABI of the compiler
//                                 that builds it (Linux; Windows DLLs built with
//                                 FOLWYN_GCC_CLASS_ABI; the host executable of host/msvc/)
//   plugin_calls_msvc_layout.cpp  from GCC's code through the object layout of Microsoft's ABI
//                                 (the Windows DLL)
const PluginObjectCalls& nativePluginObjectCalls();

}  // namespace standin
