// The entries of a file list as the list writes them, for comparing with expected texts.
#pragma once

#include <string>
#include <vector>

#include "batch/list_entry.h"

inline std::vector<std::string> writtenEntries(const std::vector<ListEntry>& entries) {
  std::vector<std::string> written;
  for (const ListEntry& entry : entries) written.push_back(entry.written);
  return written;
}
