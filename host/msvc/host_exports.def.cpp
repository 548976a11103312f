// Not compiled: the C preprocessor makes the module definition of TarnwickNZ.exe of this folder
// from the one list of host function names. Each host function is exported by name and
// forwarded to the function of that name in tarnwick_standin.dll.
#include "plugin/host_functions.h"

#define FOLWYN_FORWARDED_EXPORT(name, ...) name = tarnwick_standin.name
EXPORTS
FOLWYN_HOST_FUNCTIONS(FOLWYN_FORWARDED_EXPORT, FOLWYN_FORWARDED_EXPORT)
