/*
 * Assigns a study folder's files to its VTCs. With one VTC, every file in the folder belongs to
 * it. With several, each protocol and confound file goes to the single VTC whose name shares the
 * longest run of name parts with it (sharedNamePart through bestVtc). Ties, no shared part, and
 * two confound files of one kind for a VTC are recorded as sentences in ambiguities and never
 * decided. Confounds are grouped per VTC before protocols are paired, so each group copies the
 * full confound set of its VTC.
 */
#include "tools/list/pairing.h"

#include <algorithm>
#include <optional>

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

// Indexed by the StudyKind value, so this order must stay Protocol, Vtc, Motion, HeartRate,
// Respiration.
constexpr const char* kKindNames[] = {"protocol", "VTC", "motion", "heart-rate", "respiration"};

std::vector<std::string> nameParts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    // Consecutive separators produce no empty parts: "run__1" splits into "run" and "1". Only
    // ASCII letters are lowered.
    if (c == '_' || c == '-' || c == '.' || c == ' ') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The VTC among vtcs whose name shares the longest part with stem, when one does more than all
// others; otherwise none, with the candidates (those of the longest part) in candidates.
std::optional<std::size_t> bestVtc(const std::string& stem, const std::vector<const StudyFile*>& vtcs,
                                   std::vector<std::size_t>& candidates) {
  std::size_t best = 0;
  candidates.clear();
  for (std::size_t v = 0; v < vtcs.size(); ++v) {
    const std::size_t shared = sharedNamePart(stem, vtcs[v]->stem);
    // shared >= best also keeps ties, and since best starts at 0, every VTC is a candidate when
    // none shares a part.
    if (shared > best) candidates.clear();
    if (shared >= best) {
      best = shared;
      candidates.push_back(v);
    }
  }
  // A unique winner needs a nonzero share. For stem "run1_faces" against "run1_bold" (4) and
  // "run2_bold" (0), the first wins. Against "run1_bold" and "run1_mc" both score 4, so there is
  // no winner.
  if (best > 0 && candidates.size() == 1) return candidates.front();
  return std::nullopt;
}

std::string candidateList(const std::vector<const StudyFile*>& vtcs,
                          const std::vector<std::size_t>& candidates,
                          std::string (*shown)(const fs::path&)) {
  std::string text;
  for (std::size_t v : candidates) text += (text.empty() ? "" : ", ") + shown(vtcs[v]->path);
  return text;
}

}  // namespace

std::size_t sharedNamePart(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = nameParts(a);
  const std::vector<std::string> right = nameParts(b);
  std::size_t best = 0;
  // The longest common run of parts, by the length of a run ending at (i, j).
  std::vector<std::size_t> previous(right.size() + 1, 0);
  std::vector<std::size_t> current(right.size() + 1, 0);
  for (std::size_t i = 1; i <= left.size(); ++i) {
    for (std::size_t j = 1; j <= right.size(); ++j) {
      // The value is the character length of the run of equal parts ending at i and j.
      // "sub-01_task-faces" and "sub-01_task-houses" share sub, 01, task, which gives 3 + 2 + 4 =
      // 9.
      current[j] = left[i - 1] == right[j - 1] ? previous[j - 1] + left[i - 1].size() : 0;
      best = std::max(best, current[j]);
    }
    // Only two rows are kept. After the swap, previous holds row i, and current's old values are
    // overwritten before they are read in the next round.
    std::swap(previous, current);
  }
  return best;
}

FolderPairing pairFolder(const StudyFolder& folder, std::string (*shown)(const fs::path&)) {
  FolderPairing pairing;
  std::vector<const StudyFile*> vtcs;
  for (const StudyFile& file : folder.files) {
    if (file.kind == StudyKind::Vtc) vtcs.push_back(&file);
  }
  std::vector<bool> vtcUsed(vtcs.size(), false);
  // Which VTC a file belongs to: the only one, or the one of the longest shared name part.
  const auto vtcOf = [&](const StudyFile& file) -> std::optional<std::size_t> {
    // With a single VTC, names are never compared, so even unrelated names pair, as the header
    // promises.
    if (vtcs.size() == 1) return 0;
    std::vector<std::size_t> candidates;
    std::optional<std::size_t> v = bestVtc(file.stem, vtcs, candidates);
    // Each failed lookup adds a sentence, including for protocols below, so every unpaired file is
    // named in the output.
    if (!v) {
      pairing.ambiguities.push_back(
          shown(file.path) + " (" + kKindNames[static_cast<int>(file.kind)] +
          ") shares no longer name part with one VTC than with the others: it could belong to " +
          candidateList(vtcs, candidates, shown));
    }
    return v;
  };

  // The confound files of each VTC, one of each kind.
  std::vector<std::vector<const StudyFile*>> confounds(vtcs.size());
  for (const StudyFile& file : folder.files) {
    // When the folder has no VTC, its confound files are dropped without being reported. Protocols
    // are handled in the loop below.
    if (file.kind == StudyKind::Protocol || file.kind == StudyKind::Vtc || vtcs.empty()) continue;
    const std::optional<std::size_t> v = vtcOf(file);
    if (!v) continue;
    for (const StudyFile* other : confounds[*v]) {
      if (other->kind == file.kind) {
        pairing.ambiguities.push_back(
            shown(vtcs[*v]->path) + " has two " + kKindNames[static_cast<int>(file.kind)] +
            " files, " + shown(other->path) + " and " + shown(file.path) +
            ": a group merges one of each kind; move the other away");
      }
    }
    // A second file of the same kind is still added after being reported. The resulting ambiguity
    // makes the caller write no list anyway.
    confounds[*v].push_back(&file);
  }
  for (std::vector<const StudyFile*>& files : confounds) {
    // A stable sort keeps files of one kind in name order while putting kinds in enum order:
    // motion, heart rate, respiration.
    std::stable_sort(files.begin(), files.end(), [](const StudyFile* a, const StudyFile* b) {
      return static_cast<int>(a->kind) < static_cast<int>(b->kind);
    });
  }

  for (const StudyFile& file : folder.files) {
    if (file.kind != StudyKind::Protocol) continue;
    if (vtcs.empty()) {
      pairing.protocolsWithoutVtc.push_back(file.path);
      continue;
    }
    const std::optional<std::size_t> v = vtcOf(file);
    if (!v) continue;
    // A VTC can serve several protocols. Each one gets its own group with the same confound files.
    vtcUsed[*v] = true;
    PairedGroup group{file.path, vtcs[*v]->path, {}};
    for (const StudyFile* confound : confounds[*v]) group.confounds.push_back(*confound);
    pairing.groups.push_back(std::move(group));
  }
  for (std::size_t v = 0; v < vtcs.size(); ++v) {
    if (!vtcUsed[v]) pairing.vtcsWithoutProtocol.push_back(vtcs[v]->path);
  }
  return pairing;
}

}  // namespace folwyn_tools
