#include "tools/check/shared_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "design/path_names.h"
#include "fileio/native_path.h"

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

// One text for the paths of a file that a list writes differently ("run1/x.sdm",
// "run1/../run1/x.sdm", a full path): the absolute path without "." and ".." parts, in lower case
// where file names are told apart without it. Links are not followed: a list rarely reaches one
// file through two links, and this costs no look at the disk.
std::string identityOf(const ListEntry& entry) {
  std::error_code error;
  std::string identity =
      fs::absolute(fileio::nativePath(entry.path), error).lexically_normal().generic_string();
#ifdef _WIN32
  for (char& c : identity) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
#endif
  return error ? std::string() : identity;
}

std::string groupLabel(const ListCheck& check, std::size_t g) {
  return std::to_string(g + 1) + " (" + check.groups[g].protocol + ")";
}

// "groups 1 (a.prt) and 3 (b.prt)", "groups 1 (a.prt), 2 (c.prt) and 3 (b.prt)".
std::string groupsText(const ListCheck& check, const std::vector<std::size_t>& groups) {
  std::string text = "groups ";
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) text += i + 1 == groups.size() ? " and " : ", ";
    text += groupLabel(check, groups[i]);
  }
  return text;
}

}  // namespace

void checkSharedFiles(const std::vector<GroupFileUse>& uses, ListCheck& check) {
  std::vector<std::string> vtcs(uses.size());
  std::map<std::string, std::vector<std::size_t>> vtcGroups;
  std::map<std::string, std::vector<std::size_t>> confoundGroups;
  std::map<std::string, const ListEntry*> confoundEntries;
  for (std::size_t g = 0; g < uses.size(); ++g) {
    if (uses[g].vtc != nullptr) vtcs[g] = identityOf(*uses[g].vtc);
    if (!vtcs[g].empty()) vtcGroups[vtcs[g]].push_back(g);
    for (const ListEntry* confound : uses[g].confounds) {
      const std::string identity = identityOf(*confound);
      if (identity.empty()) continue;
      std::vector<std::size_t>& groups = confoundGroups[identity];
      if (groups.empty() || groups.back() != g) groups.push_back(g);
      confoundEntries[identity] = confound;
    }
  }
  for (const auto& [identity, groups] : vtcGroups) {
    if (groups.size() < 2) continue;
    const std::size_t last = groups.back();
    const std::string protocol =
        extractFileName(check.groups[last].protocol.c_str(), false, false).value_or("");
    check.groups[last].findings.push_back(
        Finding{Severity::Note, uses[last].vtc->written,
                "is the VTC of " + groupsText(check, groups) +
                    ": two models of one run are fine, but the VTC's header keeps only the "
                    "protocol of the last, " +
                    protocol});
  }
  for (const auto& [identity, groups] : confoundGroups) {
    if (groups.size() < 2) continue;
    const bool oneRun = std::all_of(groups.begin(), groups.end(), [&](std::size_t g) {
      return !vtcs[g].empty() && vtcs[g] == vtcs[groups.front()];
    });
    if (oneRun) continue;
    std::string vtcNames;
    for (std::size_t g : groups) {
      vtcNames += (vtcNames.empty() ? "" : ", ") +
                  (uses[g].vtc != nullptr ? uses[g].vtc->written : std::string("no VTC"));
    }
    check.groups[groups.back()].findings.push_back(
        Finding{Severity::Problem, confoundEntries[identity]->written,
                "is a confound file of " + groupsText(check, groups) +
                    ", whose VTCs differ (" + vtcNames +
                    "): at least one of them has another run's file"});
  }
}

}  // namespace folwyn_tools
