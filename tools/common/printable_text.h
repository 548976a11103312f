// Bytes from a file shown in one line of a tool's output: printable as they are, control bytes
// as escapes, cut to a length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace folwyn_tools {

// The first bytes of bytes, at most maxLength of them, with a NUL as "\0", other control bytes
// and DEL as "\xHH", and "..." after a text that was cut. Bytes from 0x80 on are kept (UTF-8).
std::string printableStart(std::string_view bytes, std::size_t maxLength = 32);

}  // namespace folwyn_tools
