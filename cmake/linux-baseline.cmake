# The Linux library loads on glibc 2.17 or later with a C++ runtime of GCC 5 or later, whatever
# the build machine has (docs/packages.md; scripts/audit-linux.sh checks every build it ships):
#   - its loader calls bind to the symbol versions they had before the C library took them in
#     (FOLWYN_GLIBC_BASELINE in platform/module_lookup_posix.cpp). A static link has no symbol
#     versions: the static library, which the tools and the tests link, has the file compiled
#     without them;
#   - the one newer C++ runtime function its code needs is its own
#     (platform/cxx_runtime_baseline.cpp, in the shared library only);
#   - it depends on libdl.so.2 even where the C library holds the loader functions: before
#     glibc 2.34 they are found there;
#   - it exports exactly the names of packaging/linux-exports.txt; everything else is local.
# Included by the top CMakeLists.txt on Linux, before the plug-in's targets: takes the loader's
# file out of FOLWYN_COMMON_SOURCES and makes its two forms, FOLWYN_LIBRARY_OBJECTS and
# FOLWYN_CORE_OBJECTS.

set(FOLWYN_VERSIONED_SOURCES ${FOLWYN_COMMON_SOURCES})
list(FILTER FOLWYN_VERSIONED_SOURCES INCLUDE REGEX "/module_lookup_posix\\.cpp$")
list(FILTER FOLWYN_COMMON_SOURCES EXCLUDE REGEX "/module_lookup_posix\\.cpp$")

folwyn_plugin_objects(folwyn_baseline_objects ${FOLWYN_VERSIONED_SOURCES}
  ${PROJECT_SOURCE_DIR}/platform/cxx_runtime_baseline.cpp)
target_compile_definitions(folwyn_baseline_objects PRIVATE FOLWYN_GLIBC_BASELINE)
folwyn_plugin_objects(folwyn_static_objects ${FOLWYN_VERSIONED_SOURCES})
set(FOLWYN_LIBRARY_OBJECTS $<TARGET_OBJECTS:folwyn_baseline_objects>)
set(FOLWYN_CORE_OBJECTS $<TARGET_OBJECTS:folwyn_static_objects>)

# The link of the shared library target.
function(folwyn_link_baseline_library target)
  target_link_libraries(${target} PRIVATE
    -Wl,--push-state,--no-as-needed -l:libdl.so.2 -Wl,--pop-state)
  set(list ${PROJECT_SOURCE_DIR}/packaging/linux-exports.txt)
  set(script ${PROJECT_BINARY_DIR}/generated/libfolwyn.map)
  file(STRINGS ${list} names REGEX "^[^#]")
  list(JOIN names ";\n    " lines)
  file(CONFIGURE OUTPUT ${script}
    CONTENT "{\n  global:\n    ${lines};\n  local:\n    *;\n};\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--version-script=${script})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${script})
endfunction()
