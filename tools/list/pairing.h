// Pairs the protocols of a study folder with its VTCs, and its confound files with the VTCs they
// belong to: with one VTC in the folder everything is its; with several, each file goes to the VTC
// whose name shares the longest name part with its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/list/study_scan.h"

namespace folwyn_tools {

// One protocol group of the list to be: a protocol, its VTC and the confound files of that VTC
// (at most one of each kind, in the order motion, heart rate, respiration).
struct PairedGroup {
  std::filesystem::path protocol;
  std::filesystem::path vtc;
  std::vector<StudyFile> confounds;
};

struct FolderPairing {
  std::vector<PairedGroup> groups;  // in the order of the protocols' names
  std::vector<std::filesystem::path> protocolsWithoutVtc;
  std::vector<std::filesystem::path> vtcsWithoutProtocol;
  // One sentence for each file that cannot be paired for sure: several VTCs share an equally
  // long name part with it (the candidates named), or a VTC has two files of one kind.
  std::vector<std::string> ambiguities;
};

// The length of the longest name part that names a and b share: the longest run of whole parts
// (the pieces between "_", "-", "." and blanks, whatever their letter case) that both hold in the
// same order, counted in characters of the parts. 0 when they share none.
std::size_t sharedNamePart(const std::string& a, const std::string& b);

// Pairs the files of folder. Files are named in the sentences by shown(path).
FolderPairing pairFolder(const StudyFolder& folder,
                         std::string (*shown)(const std::filesystem::path&));

}  // namespace folwyn_tools
