// The plug-in classes in the object layout of Microsoft's C++ ABI (see msvc_object.h). The work
// is Folwyn's own: each slot runs it on a Folwyn of this library's compiler, which holds no data.
#include "platform/msvc_object.h"

#include <cstdlib>
#include <new>

#include "plugin/folwyn_plugin.h"

namespace {

MsvcPluginObject* objectAt(void* self) {
  return static_cast<MsvcPluginObject*>(self);
}

void* interfaceDeletingDestructor(void* self, unsigned flags) {
  folwynMsvcInterfaceDestruct(self);
  if ((flags & kMsvcDeleteFlag) != 0) ::operator delete(self);
  return self;
}

void* folwynDeletingDestructor(void* self, unsigned flags) {
  folwynMsvcFolwynDestruct(self);
  if ((flags & kMsvcDeleteFlag) != 0) ::operator delete(self);
  return self;
}

// A pure virtual function called through the interface's own table: only during the
// construction or destruction of a derived object, a fault of the caller. That ABI ends the
// process; so does this.
bool pureVirtualCalled(void*) {
  std::abort();
}

}  // namespace

extern "C" {

const MsvcPluginVtable folwynMsvcInterfaceVtable = {interfaceDeletingDestructor, pureVirtualCalled,
                                                    pureVirtualCalled};
const MsvcPluginVtable folwynMsvcFolwynVtable = {folwynDeletingDestructor, folwynMsvcFolwynExecute,
                                                 folwynMsvcFolwynInitPlugin};

void* folwynMsvcInterfaceConstruct(void* self) {
  objectAt(self)->vtable = &folwynMsvcInterfaceVtable;
  return self;
}

void* folwynMsvcInterfaceCopyConstruct(void* self, const void*) {
  return folwynMsvcInterfaceConstruct(self);
}

void* folwynMsvcInterfaceAssign(void* self, const void*) {
  return self;
}

void folwynMsvcInterfaceDestruct(void*) {}

void* folwynMsvcFolwynConstruct(void* self) {
  folwynMsvcInterfaceConstruct(self);
  objectAt(self)->vtable = &folwynMsvcFolwynVtable;
  return self;
}

// As that ABI destroys a derived object: its own part (nothing), then the base, whose table the
// object carries from then on.
void folwynMsvcFolwynDestruct(void* self) {
  objectAt(self)->vtable = &folwynMsvcInterfaceVtable;
  folwynMsvcInterfaceDestruct(self);
}

bool folwynMsvcFolwynExecute(void*) {
  Folwyn plugin;
  return plugin.execute();
}

bool folwynMsvcFolwynInitPlugin(void*) {
  Folwyn plugin;
  return plugin.initPlugin();
}

}  // extern "C"

MsvcPluginObject* newMsvcFolwyn() {
  void* storage = ::operator new(sizeof(MsvcPluginObject), std::nothrow);
  if (storage == nullptr) return nullptr;
  return static_cast<MsvcPluginObject*>(folwynMsvcFolwynConstruct(storage));
}
