#include "tools/import/bids_dataset.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fileio/native_path.h"
#include "tools/import/bids_names.h"

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEventsEnding = "_events.tsv";
constexpr std::string_view kConfoundsEnding = "desc-confounds_timeseries.tsv";
constexpr std::string_view kOlderConfoundsEnding = "desc-confounds_regressors.tsv";

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The names of the entries of folder that are folders (or, with files, regular files), sorted in
// byte order; none when folder cannot be read.
std::vector<std::string> entriesOf(const fs::path& folder, bool files) {
  std::vector<std::string> names;
  std::error_code error;
  // Iterating with an error code, a failure ends the listing with the names found so far instead
  // of throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // An entry whose kind cannot be read is left out.
    const bool wanted = files ? it->is_regular_file(kind) : it->is_directory(kind);
    if (wanted && !kind) names.push_back(fileio::narrowPath(it->path().filename()));
  }
  // Directory order is unspecified, so sorting fixes the order of runs and of candidate confounds
  // files.
  std::sort(names.begin(), names.end());
  return names;
}

void addRunsOf(const fs::path& dataset, const std::string& folder, const std::string& task,
               std::vector<BidsRun>& runs) {
  const fs::path func = dataset / fileio::nativePath(folder);
  for (const std::string& name : entriesOf(func, true)) {
    // A name must be longer than the ending, so a file named just "_events.tsv" is skipped.
    if (name.size() <= kEventsEnding.size() || !endsWith(name, kEventsEnding)) continue;
    BidsRun run;
    run.folder = folder;
    run.stem = eventsStem(name);
    run.eventsPath = fileio::narrowPath(func / fileio::nativePath(name));
    run.subject = bidsEntity(name, "sub");
    run.session = bidsEntity(name, "ses");
    run.task = bidsEntity(name, "task");
    run.run = bidsEntity(name, "run");
    if (!task.empty() && run.task != task) continue;
    runs.push_back(std::move(run));
  }
}

// Whether middle is empty or a row of "space-..._" and "desc-..._" entities.
bool onlySpaceOrDesc(std::string_view middle) {
  while (!middle.empty()) {
    const std::size_t underscore = middle.find('_');
    if (underscore == std::string_view::npos) return false;
    const std::string_view entity = middle.substr(0, underscore);
    // A label must not be empty: "space-MNI_desc-x_" passes, while "desc-_" or "echo-1_" fail.
    if (!(startsWith(entity, "space-") || startsWith(entity, "desc-")) || entity.back() == '-') {
      return false;
    }
    middle.remove_prefix(underscore + 1);
  }
  return true;
}

}  // namespace

bool findBidsRuns(const std::string& dataset, const std::string& task, std::vector<BidsRun>& runs,
                  std::string& error) {
  const fs::path root = fileio::nativePath(dataset);
  std::error_code status;
  if (!fs::is_directory(root, status)) {
    error = dataset + ": no folder";
    return false;
  }
  std::vector<BidsRun> found;
  for (const std::string& subject : entriesOf(root, false)) {
    if (!startsWith(subject, "sub-")) continue;
    // A subject's session-less func folder comes before its session folders; a subject may have
    // both.
    addRunsOf(root, subject + "/func", task, found);
    for (const std::string& session : entriesOf(root / fileio::nativePath(subject), false)) {
      if (startsWith(session, "ses-"))
        addRunsOf(root, subject + "/" + session + "/func", task, found);
    }
  }
  runs = std::move(found);
  return true;
}

std::string findConfounds(const std::string& derivatives, const BidsRun& run) {
  const fs::path func = fileio::nativePath(derivatives) / fileio::nativePath(run.folder);
  const std::string prefix = run.stem + "_";
  std::string older;
  for (const std::string& name : entriesOf(func, true)) {
    if (!startsWith(name, prefix)) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    for (const std::string_view ending : {kConfoundsEnding, kOlderConfoundsEnding}) {
      if (!endsWith(rest, ending) ||
          !onlySpaceOrDesc(rest.substr(0, rest.size() - ending.size()))) {
        continue;
      }
      const std::string path = fileio::narrowPath(func / fileio::nativePath(name));
      // A timeseries file is returned at once; a regressors file is kept only as the first one by
      // name, in case no timeseries file follows.
      if (ending == kConfoundsEnding) return path;
      if (older.empty()) older = path;
    }
  }
  return older;
}

}  // namespace folwyn_tools
