// The one C++ runtime function that the library's code needs from a runtime newer than GCC 5's,
// defined in the library itself. Linked only into the Linux shared library (never into a
// program or a static library, which take the runtime's own), where the export list keeps it
// local: the library's calls bind to it, and no other module of the process sees it.
//
// The standard allocator of GCC 11 and later calls std::__throw_bad_array_new_length (symbol
// version GLIBCXX_3.4.29) when a container is asked for more elements than memory could hold in
// bytes; a host that brings an older C++ runtime in its folder lacks it, and the library would
// not load. The runtime's own definition does nothing but throw std::bad_array_new_length; so
// does this one, with the runtime's exception type (which GCC 5's runtime has).
#include <new>

namespace std {

[[noreturn]] void __throw_bad_array_new_length() {
  throw std::bad_array_new_length();
}

}  // namespace std
