#include "tools/check/list_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "batch/file_list.h"
#include "batch/vtc_header.h"
#include "confounds/confound_readers.h"
#include "confounds/confound_set.h"
#include "design/path_names.h"
#include "fileio/native_path.h"
#include "tools/check/list_words.h"
#include "tools/check/protocol_place.h"
#include "tools/check/run_check.h"
#include "tools/check/shared_files.h"
#include "tools/common/damage_account.h"
#include "tools/common/group_files.h"
#include "tools/common/reader_log.h"

namespace folwyn_tools {
namespace {

constexpr std::size_t kKinds = 3;  // motion, heart rate, respiration: the merge's order
constexpr const char* kKindNames[kKinds] = {"motion", "heart-rate", "respiration"};

int kindIndex(ListEntryKind kind) {
  switch (kind) {
    case MotionEntry:
      return 0;
    case HeartRateEntry:
      return 1;
    case RespirationEntry:
      return 2;
    default:
      return -1;
  }
}

// Whether a listed path names a file; the sentence that says what is wrong otherwise.
std::optional<std::string> fileProblem(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(fileio::nativePath(path), error);
  if (!std::filesystem::exists(status)) return "does not exist";
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  return std::nullopt;
}

std::string points(std::int32_t count) {
  return std::to_string(count) + " data points";
}

// Reads a confound file of kind k as the merge reads it: the motion reader or the heart-rate and
// respiration reader, in the form given.
ConfoundSet readAsTheMerge(const std::string& path, bool rtcForm, std::size_t k) {
  const char* file = path.c_str();
  if (k == 0) return rtcForm ? readMotionRtc(file) : readMotionSdm(file);
  const ConfoundKind kind = k == 1 ? ConfoundKind::HeartRate : ConfoundKind::Respiration;
  return rtcForm ? readConfoundRtc(file, kind) : readConfoundSdm(file, kind);
}

// One confound file the merge would use: the last of its kind in the group.
struct UsedConfound {
  const ListEntry* entry = nullptr;
  bool sound = false;  // it exists and its reader read it whole
  std::int32_t dataPoints = 0;
};

// What a group's check knows of the list around the group.
struct GroupContext {
  const std::vector<ListEntry>& entries;
  const ProtocolGroup& group;
  const CheckOptions& options;
  const std::vector<bool>& splitWords;  // entries that are words of a path split at blanks
};

class GroupChecker {
 public:
  GroupChecker(const GroupContext& context, GroupCheck& out)
      : entries_(context.entries), group_(context.group), context_(context), out_(out) {}

  // Checks the group into out; returns the files it shares with others.
  GroupFileUse run() {
    const ListEntry& protocol = entries_[group_.protocol];
    out_.protocol = protocol.written;
    const bool protocolThere = checkListedFile(protocol, Severity::Problem);
    const bool hasVtc =
        group_.protocol + 1 < group_.end && entries_[group_.protocol + 1].kind == VtcEntry;
    GroupFileUse use;
    if (!hasVtc) {
      add(Severity::Problem, protocol.written,
          "is not directly followed by its VTC: the group is not converted");
    } else {
      use.vtc = &entries_[group_.protocol + 1];
      if (checkListedFile(*use.vtc, Severity::Problem)) {
        if (protocolThere) {
          std::optional<Finding> place =
              protocolPlaceFinding(protocol, *use.vtc, context_.options.anatomical);
          if (place) out_.findings.push_back(*place);
        }
        readRunVtc(*use.vtc, facts_, out_.findings);
      }
    }
    if (protocolThere) readRunProtocol(protocol, facts_, out_.findings);
    checkProtocolAgainstRun(protocol, facts_, out_.findings);
    out_.run = runLine(facts_);
    pickConfounds(group_.protocol + (hasVtc ? 2 : 1));
    readConfounds();
    compareConfounds();
    if (facts_.vtc) compareWithLength(facts_.vtc->volumes, RunLength::Volumes);
    if (hasVtc) checkEarlierRun(protocol);
    for (const UsedConfound& used : used_) {
      if (used.entry != nullptr) use.confounds.push_back(used.entry);
    }
    return use;
  }

 private:
  void add(Severity severity, const std::string& entry, const std::string& text) {
    out_.findings.push_back(Finding{severity, entry, text});
  }

  bool checkListedFile(const ListEntry& entry, Severity severity) {
    const std::optional<std::string> problem = fileProblem(entry.path);
    if (problem) add(severity, entry.written, *problem + " (" + entry.path + ")");
    return !problem;
  }

  // The entries after the VTC: the last of each confound kind counts, as in the run. An entry of
  // no known kind that is a word of a path split at blanks is told of with that path; one whose
  // kind hangs on letter case is a problem.
  void pickConfounds(std::size_t first) {
    for (std::size_t i = first; i < group_.end; ++i) {
      const ListEntry& entry = entries_[i];
      const int k = kindIndex(entry.kind);
      if (k < 0 && context_.splitWords[i]) continue;
      if (k < 0) {
        const EntryPlace place =
            i == group_.protocol + 1 ? EntryPlace::VtcSlot : EntryPlace::InGroup;
        std::optional<Finding> letterCase = letterCaseProblem(
            entry, place, "group " + std::to_string(groupNumber()) + " (" + out_.protocol + ")");
        if (letterCase) {
          out_.findings.push_back(*letterCase);
          continue;
        }
        add(Severity::Note, entry.written,
            entry.kind == VtcEntry
                ? "is a second VTC in the group: not used"
                : "is of no known kind (none of .prt, .vtc, _3DMC, _HR, _RVT): not used");
        continue;
      }
      if (used_[k].entry != nullptr) {
        add(Severity::Note, used_[k].entry->written,
            std::string("is one of two ") + kKindNames[k] + " files in the group: only the last (" +
                entry.written + ") is used");
        checkListedFile(*used_[k].entry, Severity::Note);
      }
      used_[k].entry = &entry;
    }
  }

  // Each confound file used, read by the reader the merge would use, in the form its entry
  // tells: RTC when ".rtc" occurs in the entry as written.
  void readConfounds() {
    for (std::size_t k = 0; k < kKinds; ++k) {
      UsedConfound& used = used_[k];
      if (used.entry == nullptr || !checkListedFile(*used.entry, Severity::Problem)) continue;
      const bool rtc = used.entry->written.find(".rtc") != std::string::npos;
      ReaderLog log;
      const ConfoundSet set = readAsTheMerge(used.entry->path, rtc, k);
      if (!set.fileOpened) {
        add(Severity::Problem, used.entry->written, "cannot be opened");
      } else if (!set.readOk) {
        add(Severity::Problem, used.entry->written,
            "cannot be merged: " + damageAccount(used.entry->path, set, rtc, k == 0));
      } else {
        used.sound = true;
        used.dataPoints = set.nrOfDataPoints;
        if (set.moreAfterData) {
          add(Severity::Note, used.entry->written,
              "holds values after its last declared data point (" +
                  std::to_string(set.nrOfDataPoints) +
                  "): the merge reads only as many data points as its header declares");
        }
      }
    }
  }

  bool allThreeKinds() const {
    return std::all_of(used_.begin(), used_.end(),
                       [](const UsedConfound& used) { return used.entry != nullptr; });
  }

  // Confound files of one group that differ in length: a merge of all three kinds refuses them.
  void compareConfounds() {
    std::string lengths;
    std::optional<std::int32_t> first;
    bool differ = false;
    for (std::size_t k = 0; k < kKinds; ++k) {
      if (!used_[k].sound) continue;
      if (!first) first = used_[k].dataPoints;
      differ = differ || used_[k].dataPoints != *first;
      lengths += (lengths.empty() ? "" : ", ") + used_[k].entry->written + " " +
                 std::to_string(used_[k].dataPoints);
    }
    if (!differ) return;
    if (allThreeKinds()) {
      add(Severity::Problem, out_.protocol,
          "has confound files of differing data points (" + lengths +
              "): a merge of all three kinds refuses them");
    } else {
      add(Severity::Note, out_.protocol,
          "has confound files of differing data points (" + lengths +
              "): they cannot all belong to one run");
    }
  }

  // A design matrix left by an earlier run beside the VTC: it will be replaced, and its rows
  // are the run's volumes, against which the confound files are measured.
  void checkEarlierRun(const ListEntry& protocol) {
    const std::string protocolFileName =
        extractFileName(protocol.written.c_str(), false, false).value_or(std::string());
    if (protocolFileName.size() >= sizeof(VtcHeader::protocolFileName)) {
      add(Severity::Problem, protocol.written,
          "has a file name of more than " +
              std::to_string(sizeof(VtcHeader::protocolFileName) - 1) +
              " characters, more than the VTC header holds: the group is not converted");
      return;
    }
    const GroupFiles files = groupFiles(entries_, group_);
    const std::string& sdm = files.designMatrix;
    if (sdm.size() > 511) {
      add(Severity::Problem, protocol.written,
          "gives a design matrix name of more than 511 characters (" + sdm +
              "): the group is not converted");
      return;
    }
    if (isRegularFile(sdm)) {
      add(Severity::Note, sdm, "exists from an earlier run and will be replaced");
      // The run's volumes are known from its VTC; without them, the rows of this design matrix
      // (the volumes of the run that wrote it), as the plug-in's reader of design matrices in the
      // SDM form counts them, are the best measure of the confound files.
      if (facts_.vtc) return noteMergedFiles(files);
      ReaderLog log;
      const ConfoundSet set = readConfoundSdm(sdm.c_str(), ConfoundKind::HeartRate);
      if (set.fileOpened && set.readOk) {
        compareWithLength(set.nrOfDataPoints, RunLength::EarlierRows);
      } else {
        add(Severity::Note, sdm,
            "cannot be read to compare the confound files with: " +
                (set.fileOpened ? damageAccount(sdm, set, false, false)
                                : std::string("it cannot be opened")));
      }
    }
    noteMergedFiles(files);
  }

  void noteMergedFiles(const GroupFiles& files) {
    noteMergedFile(files.mergedZ, "z-transformed");
    noteMergedFile(files.mergedPlain, "not z-transformed");
  }

  // What the confound files are measured against: the run's volumes, from its VTC's header, or,
  // when the VTC cannot be read, the rows of the design matrix an earlier run left.
  enum class RunLength { Volumes, EarlierRows };

  // Each confound file used whose data points differ from length: fewer stop the merge; with
  // all three kinds any other number does; more are taken as their first rows, most likely
  // another run's (a problem against the run's own volumes, a note against an earlier run's
  // design matrix, which may be stale).
  void compareWithLength(std::int32_t length, RunLength measure) {
    const bool all = allThreeKinds();
    const bool volumes = measure == RunLength::Volumes;
    const std::string against = volumes
                                    ? " for a run of " + std::to_string(length) + " volumes"
                                    : " for a design matrix of " + std::to_string(length) + " rows";
    for (std::size_t k = 0; k < kKinds; ++k) {
      const UsedConfound& used = used_[k];
      if (!used.sound || used.dataPoints == length) continue;
      const std::string holds = "holds " + points(used.dataPoints) + against;
      if (all) {
        add(Severity::Problem, used.entry->written,
            holds + ": a merge of all three kinds takes only files of exactly " +
                (volumes ? "the run's volumes" : "its rows"));
      } else if (used.dataPoints < length) {
        add(Severity::Problem, used.entry->written, holds + ": the merge would stop");
      } else {
        add(volumes ? Severity::Problem : Severity::Note, used.entry->written,
            holds +
                ": the merge would take only its first rows; the file most likely belongs "
                "to another run");
      }
    }
  }

  // A merged design matrix an earlier run may have left (empty: the group has no confounds),
  // named with or without the z-transform: the run's answer is not known before the run.
  void noteMergedFile(const std::string& merged, const char* form) {
    if (!merged.empty() && isRegularFile(merged)) {
      add(Severity::Note, merged,
          std::string("exists from an earlier run and will be replaced when the confounds are ") +
              form);
    }
  }

  // The group's number in the list, counted from 1: its protocol's place among the protocols.
  std::size_t groupNumber() const {
    std::size_t number = 0;
    for (std::size_t i = 0; i <= group_.protocol; ++i) number += entries_[i].kind == ProtocolEntry;
    return number;
  }

  const std::vector<ListEntry>& entries_;
  const ProtocolGroup& group_;
  const GroupContext& context_;
  GroupCheck& out_;
  std::array<UsedConfound, kKinds> used_{};
  RunFacts facts_;
};

}  // namespace

int ListCheck::count(Severity severity) const {
  int total = 0;
  for (const Finding& finding : listFindings) total += finding.severity == severity;
  for (const GroupCheck& group : groups) {
    for (const Finding& finding : group.findings) total += finding.severity == severity;
  }
  return total;
}

ListCheck checkFileList(const std::string& listPath, const CheckOptions& options) {
  ListCheck check;
  std::vector<ListEntry> entries;
  std::vector<SkippedListWord> skipped;
  {
    ReaderLog log;
    check.read = readFileList(listPath.c_str(), check.declaredCount, entries, &skipped);
  }
  if (!check.read) {
    check.error = "the file list cannot be read: " + listPath;
    return check;
  }
  // Every word of such a list holds NUL characters: one problem says it all.
  if (savedAsUtf16(listPath)) {
    check.listFindings.push_back(Finding{Severity::Problem, "(the list)",
                                         "is saved as UTF-16: save it as plain text or UTF-8"});
    return check;
  }
  const std::vector<ProtocolGroup> groups = protocolGroups(entries);
  if (groups.empty()) {
    check.listFindings.push_back(
        Finding{Severity::Problem, "(the list)",
                "holds no protocol (no entry holds \".prt\"): the batch converts nothing"});
  }
  const std::size_t firstProtocol = groups.empty() ? entries.size() : groups.front().protocol;
  check.groups.resize(groups.size());
  // The findings of an entry (or a word) that belong to its group: the group it stands in, or the
  // list's own findings before the first protocol.
  const auto findingsAt = [&](std::size_t entry) -> std::vector<Finding>& {
    std::size_t g = groups.size();
    while (g > 0 && groups[g - 1].protocol > entry) --g;
    return g == 0 ? check.listFindings : check.groups[g - 1].findings;
  };
  // A skipped word belongs to the group of the entry before it.
  for (const SkippedListWord& word : skipped) {
    const Finding finding = skippedWordFinding(word);
    if (word.entriesBefore == 0) {
      check.listFindings.push_back(finding);
    } else {
      findingsAt(word.entriesBefore - 1).push_back(finding);
    }
  }
  // A path split at blanks is told of where its last word stands.
  std::vector<bool> splitWords(entries.size(), false);
  for (const SplitPath& split : splitPaths(entries, listPath)) {
    std::fill_n(splitWords.begin() + static_cast<std::ptrdiff_t>(split.first), split.count, true);
    findingsAt(split.first + split.count - 1).push_back(splitPathProblem(split, entries));
  }
  for (std::size_t i = 0; i < firstProtocol; ++i) {
    if (splitWords[i]) continue;
    std::optional<Finding> letterCase =
        letterCaseProblem(entries[i], EntryPlace::BeforeFirstProtocol, std::string());
    check.listFindings.push_back(letterCase ? *letterCase
                                            : Finding{Severity::Note, entries[i].written,
                                                      "stands before the first protocol: not used"});
  }
  if (groups.size() != static_cast<std::size_t>(check.declaredCount)) {
    check.listFindings.push_back(Finding{
        Severity::Note, "(declared count)",
        "The list declares " + std::to_string(check.declaredCount) + " protocol(s) but holds " +
            std::to_string(groups.size()) +
            ": the run will warn \"not all files have been properly read or classified.\""});
  }
  std::vector<GroupFileUse> uses;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupContext context{entries, groups[g], options, splitWords};
    uses.push_back(GroupChecker(context, check.groups[g]).run());
  }
  checkSharedFiles(uses, check);
  return check;
}

}  // namespace folwyn_tools
