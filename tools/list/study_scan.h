// The files of a study folder that a file list names: protocols, VTCs and confound files, found
// by their names, folder by folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace folwyn_tools {

enum class StudyKind { Protocol, Vtc, Motion, HeartRate, Respiration };

// The confound kinds a list takes.
struct ConfoundKinds {
  bool motion = true;
  bool heartRate = true;
  bool respiration = true;
};

struct StudyFile {
  std::filesystem::path path;
  std::string stem;  // the file name without its last extension
  StudyKind kind = StudyKind::Protocol;
};

struct StudyFolder {
  std::filesystem::path path;
  std::vector<StudyFile> files;  // in the order of their names
};

// The kind a file name gives, whatever its letter case (the check then names what the plug-in
// would make of it): a protocol ends in ".prt", a VTC in ".vtc"; a confound file holds "_3DMC",
// "_HR" or "_RVT" (the first of them, in this order, decides) and ends in ".sdm" or ".rtc", or in
// ".txt", ".tsv", ".par" or ".1D" as other programs write motion estimates. False for any other
// name.
bool studyKindOf(const std::string& fileName, StudyKind& kind);

// Walks root and every folder below it (hidden folders, whose names start with ".", left out) and
// returns, per folder that holds any, its protocols, VTCs and confound files of the kinds asked
// for, folders in the order of their paths. A design matrix an earlier batch wrote beside a VTC
// (a name that starts with the VTC's stem, "_" and the stem of a protocol of the folder) is no
// confound file. False with error set when root is not a folder that can be read.
bool scanStudy(const std::filesystem::path& root, const ConfoundKinds& kinds,
               std::vector<StudyFolder>& folders, std::string& error);

// Compares texts as people sort names: runs of digits by their value ("run2" before "run10"),
// everything else by character.
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace folwyn_tools
