// The plug-in object as a host built with Microsoft's C++ compiler (x64) sees it, laid out by
// hand so that a DLL built with GCC serves such a host.
//
// In that ABI an object of TWNZPluginInterface or Folwyn is one pointer to its virtual table,
// whose slots are, in order: the scalar deleting destructor (void* (this, unsigned flags)),
// execute (bool (this)) and initPlugin (bool (this)). A member function takes `this` in the
// register of the first argument, so each slot, and each class member the library exports under
// its decorated name, is a function with C linkage whose first parameter is `this`. Constructors
// return `this`; the copy assignment returns the object it assigned to.
#pragma once

// The virtual table of either class, slot by slot.
struct MsvcPluginVtable {
  // Destroys the object; frees it with the library's allocator when bit 0 of flags is set.
  // Returns the object's address.
  void* (*scalarDeletingDestructor)(void* self, unsigned flags);
  bool (*execute)(void* self);
  bool (*initPlugin)(void* self);
};

// An object of either class: nothing but the pointer to its virtual table.
struct MsvcPluginObject {
  const MsvcPluginVtable* vtable;
};

// The flag of the scalar deleting destructor that asks it to free the object.
inline constexpr unsigned kMsvcDeleteFlag = 1u;

extern "C" {

// The class members, which the Windows DLL exports under Microsoft's decorated names (the table
// of names is msvc_class_exports.def). Each takes the storage of one MsvcPluginObject as `self`.
void* folwynMsvcInterfaceConstruct(void* self);
void* folwynMsvcInterfaceCopyConstruct(void* self, const void* other);  // copies nothing
void* folwynMsvcInterfaceAssign(void* self, const void* other);         // copies nothing
void folwynMsvcInterfaceDestruct(void* self);
void* folwynMsvcFolwynConstruct(void* self);
void folwynMsvcFolwynDestruct(void* self);
bool folwynMsvcFolwynExecute(void* self);     // Folwyn::execute
bool folwynMsvcFolwynInitPlugin(void* self);  // Folwyn::initPlugin

// The virtual tables. The interface's (??_7TWNZPluginInterface@@6B@) holds its deleting
// destructor and, for the two pure functions, a slot that ends the process as a call of a pure
// virtual function does in that ABI. No type information precedes either table.
extern const MsvcPluginVtable folwynMsvcInterfaceVtable;
extern const MsvcPluginVtable folwynMsvcFolwynVtable;

}  // extern "C"

// A new Folwyn object of this layout, allocated with the library's allocator; the caller owns it
// and destroys it through slot 0 with kMsvcDeleteFlag (what `delete` does in a host of that
// ABI). Null when memory runs out.
MsvcPluginObject* newMsvcFolwyn();
