# Installs the build folder BUILD into a fresh PREFIX, as a user installs into the host's plug-in
# folder, and checks what lands there: the library, the install text (which names the project
# version VERSION) and the user tools TOOLS (a list of file names), nothing else.
#   cmake -DBUILD=... -DPREFIX=... -DLIBRARY=libfolwyn.so -DVERSION=0.8.4
#     "-DTOOLS=folwyn-check;folwyn-preview;folwyn-report;folwyn-import" -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(GLOB installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
set(expected folwyn-install.txt ${LIBRARY} ${TOOLS})
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}; expected: ${expected}")
endif()
file(READ ${PREFIX}/folwyn-install.txt text)
string(FIND "${text}" "\"folwyn (v${VERSION})\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the install text does not name folwyn (v${VERSION})")
endif()
file(REMOVE_RECURSE ${PREFIX})
