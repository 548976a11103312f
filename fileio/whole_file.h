// Whole files: reading one into memory, and writing one so that it is either complete or absent
// (the content goes to a temporary file beside the target, which then replaces the target). For
// the stand-in host's documents and the user tools' files (never the plug-in, whose writer has
// its own).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fileio {

enum class WholeRead {
  Read,        // bytes holds the whole file
  CannotOpen,  // no file to read at the path
  TooLarge,    // larger than the most bytes allowed; nothing read
  CannotRead,  // a read failed part of the way
};

// Reads the whole file at path (a narrow path in the process code page) into bytes, when it holds
// at most maxBytes; bytes is set only when Read.
WholeRead readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

// Writes bytes to path (a narrow path in the process code page) through a temporary file in the
// same folder and renames it over path. False with error set when any step fails, naming path
// (never the temporary file) and why: "cannot write nodir/out.html: folder nodir does not exist",
// "...: permission denied", "...: the disk is full", "...: it is a folder"; the temporary file is
// removed then and an existing file at path is left as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace fileio
