// folwyn-check FILE_LIST: the command line of the list check.
#pragma once

#include <iosfwd>

namespace folwyn_tools {

// Checks the list named by the one argument and prints to out one line per finding, naming its
// entry, under a heading per protocol group, then a summary line; errors go to err. Returns the
// exit status: 0 when nothing would stop a group (notes do not count), 1 when something would,
// 2 when the list cannot be read or the command line is wrong.
int checkCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace folwyn_tools
