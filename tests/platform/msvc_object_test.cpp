// The plug-in object in the layout of Microsoft's C++ ABI, called as a host of that ABI calls it.
#include "platform/msvc_object.h"

#include <gtest/gtest.h>

namespace {

TEST(MsvcObject, ANewObjectCarriesFolwynsTableInSlotOrder) {
  MsvcPluginObject* object = newMsvcFolwyn();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->vtable, &folwynMsvcFolwynVtable);
  EXPECT_EQ(object->vtable->execute, &folwynMsvcFolwynExecute);
  EXPECT_EQ(object->vtable->initPlugin, &folwynMsvcFolwynInitPlugin);
  // No host module in this process: initPlugin refuses, as Folwyn::initPlugin does.
  EXPECT_FALSE(object->vtable->initPlugin(object));
  // What `delete` does: the flag frees the object (a leak or a wrong free shows in the
  // sanitizer build); the object's address comes back.
  EXPECT_EQ(object->vtable->scalarDeletingDestructor(object, kMsvcDeleteFlag), object);
}

TEST(MsvcObject, ConstructorsDestructorsAndAssignmentOnStorageOfTheCaller) {
  struct Case {
    const char* what;
    void* (*construct)(void* self);
    const MsvcPluginVtable* table;
  };
  const Case cases[] = {
      {"Folwyn", folwynMsvcFolwynConstruct, &folwynMsvcFolwynVtable},
      {"TWNZPluginInterface", folwynMsvcInterfaceConstruct, &folwynMsvcInterfaceVtable}};
  for (const Case& c : cases) {
    MsvcPluginObject object{nullptr};
    EXPECT_EQ(c.construct(&object), &object) << c.what;
    EXPECT_EQ(object.vtable, c.table) << c.what;
    // Without the flag the destructor leaves the storage to its owner (an object on the
    // caller's stack), and the object is a TWNZPluginInterface from then on.
    EXPECT_EQ(object.vtable->scalarDeletingDestructor(&object, 0), &object) << c.what;
    EXPECT_EQ(object.vtable, &folwynMsvcInterfaceVtable) << c.what;
  }

  MsvcPluginObject source{nullptr};
  folwynMsvcFolwynConstruct(&source);
  MsvcPluginObject copy{nullptr};
  EXPECT_EQ(folwynMsvcInterfaceCopyConstruct(&copy, &source), &copy);
  EXPECT_EQ(copy.vtable, &folwynMsvcInterfaceVtable);
  // The copy assignment copies nothing, the table included, and returns the object.
  EXPECT_EQ(folwynMsvcInterfaceAssign(&copy, &source), &copy);
  EXPECT_EQ(copy.vtable, &folwynMsvcInterfaceVtable);
  folwynMsvcFolwynDestruct(&source);
  EXPECT_EQ(source.vtable, &folwynMsvcInterfaceVtable);
}

TEST(MsvcObject, APureSlotOfTheInterfaceEndsTheProcess) {
  MsvcPluginObject object{nullptr};
  folwynMsvcInterfaceConstruct(&object);
  EXPECT_DEATH(object.vtable->execute(&object), "");
  EXPECT_DEATH(object.vtable->initPlugin(&object), "");
}

}  // namespace
