// folwyn-import bids DATASET OUT [--derivatives DIR] [--task T] [--vtc TEMPLATE]
//   [--conditions A,B,...] [--weights COLUMN] [--drop-first N] [--no-rest]
//
// Every run is read and converted before anything is written, so that an input that cannot be
// read leaves OUT as it was. Nothing is written into DATASET.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>

#include "batch/file_list.h"
#include "fileio/native_path.h"
#include "fileio/whole_file.h"
#include "hostfiles/motion_file.h"
#include "hostfiles/protocol_writer.h"
#include "tools/check/list_check.h"
#include "tools/common/group_files.h"
#include "tools/import/bids_dataset.h"
#include "tools/import/bids_names.h"
#include "tools/import/events_protocol.h"
#include "tools/import/import_command.h"
#include "tools/import/import_commands.h"
#include "tools/import/import_options.h"
#include "tools/import/run_inputs.h"
#include "tools/import/vtc_template.h"

namespace folwyn_tools {
namespace {

namespace fs = std::filesystem;

// One run of the dataset, converted.
struct ConvertedRun {
  // Filled by readRun; the entries are derived from its folder and stem.
  BidsRun run;
  std::string protocolEntry;  // entries of the file list, relative to OUT
  std::string vtcEntry;
  std::string motionEntry;  // empty without a confounds table
  std::string vtcNote;      // what is known of the VTC when it cannot be used
  // Set from whether the VTC file exists under OUT; it can be true while vtcNote says the file
  // cannot be read.
  bool vtcMade = false;     // the VTC exists (by its entry)
  EventsRead events;
  // readRun fills the experiment, rest, weights and run end; planTasks adds the conditions
  // afterwards.
  ProtocolPlan plan;
  // Filled by buildProtocol only after planTasks, because it needs the plan's conditions.
  RunProtocol protocol;
  hostfiles::MotionColumns motion;
};

// Whether path lies inside folder (or is folder).
bool inside(const std::string& path, const std::string& folder) {
  // Both paths are made absolute and resolved as far as they exist, so a relative or partly
  // symlinked OUT is compared by where it really lies.
  std::error_code error;
  const fs::path a = fs::weakly_canonical(fs::absolute(fileio::nativePath(path)), error);
  const fs::path b = fs::weakly_canonical(fs::absolute(fileio::nativePath(folder)), error);
  const fs::path relative = a.lexically_relative(b);
  // The same folder gives ".", which counts as inside; "/d/out" against "/d" gives "out" (inside),
  // "/e" against "/d" gives "../e" (outside), and paths with no relative path between them give an
  // empty path (outside).
  return !relative.empty() && *relative.begin() != "..";
}

// An entry as the file list writes it: in double quotes when it holds a blank.
std::string listWord(const std::string& entry) {
  // A blank or tab is quoted; double quotes in entries are refused by entryProblem, so the quoting
  // cannot be closed early.
  return entry.find_first_of(" \t") == std::string::npos ? entry : "\"" + entry + "\"";
}

// Why entry cannot stand in the file list as kind, or empty.
std::string entryProblem(const std::string& entry, ListEntryKind kind) {
  for (char c : entry) {
    // Control bytes include the line end, which would split one entry over two lines of the list.
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) {
      return "the list entry " + entry + " holds a double quote or a control character";
    }
  }
  // The entry must be classified back as the kind it is written for, otherwise the plug-in would
  // read the list as a different group layout.
  if (classifyListEntry(entry) != kind) {
    return "the list entry " + entry + " would not be taken for a " +
           (kind == ProtocolEntry ? "protocol"
            : kind == VtcEntry    ? "VTC"
                                  : "motion file") +
           " by the plug-in (it knows them by .prt, .vtc and _3DMC, in that order)";
  }
  return {};
}

// Holds the state of one bids import; run reads and converts every run, plans conditions per task,
// builds each protocol, and only then writes files, reports and checks the list written.
class BidsImport {
 public:
  BidsImport(const ImportArguments& arguments, std::ostream& out, std::ostream& err)
      : arguments_(arguments), out_(out), err_(err) {}

  int run() {
    if (arguments_.positional.size() != 2) {
      return importUsageError(err_, "bids needs a dataset folder and an output folder");
    }
    dataset_ = arguments_.positional[0];
    outFolder_ = arguments_.positional[1];
    std::string error;
    // The VTC template is checked before anything is read, so a bad template is a usage error
    // rather than a failure halfway.
    if (!checkVtcTemplate(arguments_.vtc, error)) return importUsageError(err_, error);
    if (inside(outFolder_, dataset_)) {
      return importUsageError(err_,
                              "the output folder lies inside the dataset, and nothing is "
                              "written into the dataset: give a folder outside it");
    }
    // Without --derivatives the default lies in the dataset; it need not exist, since entriesOf
    // yields nothing for a missing folder and the runs then get no motion file.
    derivatives_ =
        arguments_.derivatives.empty()
            ? fileio::narrowPath(fileio::nativePath(dataset_) / "derivatives" / "fmriprep")
            : arguments_.derivatives;
    std::error_code status;
    // Only a folder given with --derivatives must exist.
    if (!arguments_.derivatives.empty() &&
        !fs::is_directory(fileio::nativePath(derivatives_), status)) {
      return importFailure(err_, kImportInputError, derivatives_ + ": no folder");
    }

    std::vector<BidsRun> found;
    if (!findBidsRuns(dataset_, arguments_.task, found, error)) {
      return importFailure(err_, kImportInputError, error);
    }
    if (found.empty()) {
      return importFailure(err_, kImportInputError,
                           dataset_ + ": no events files sub-*/[ses-*/]func/*_events.tsv" +
                               (arguments_.task.empty() ? "" : " of task " + arguments_.task));
    }
    // Every run is read before any protocol is built, so any input error stops the import before
    // OUT is touched.
    for (BidsRun& run : found) {
      if (!readRun(std::move(run), error)) return importFailure(err_, kImportInputError, error);
    }
    // Must come after all runs are read, since a task's conditions are the union over all its
    // runs, and before buildProtocol, which uses the plan's conditions.
    planTasks();
    for (ConvertedRun& run : runs_) {
      if (!buildProtocol(run.events, run.plan, run.protocol, error)) {
        return importFailure(err_, kImportInputError, run.run.eventsPath + ": " + error);
      }
    }
    // Output failures get their own exit status, distinct from kImportInputError.
    if (!write(error)) return importFailure(err_, kImportOutputError, error);
    report();
    return check();
  }

 private:
  // Joins the entry (written with "/") onto OUT in native form.
  std::string outPath(const std::string& entry) const {
    return fileio::narrowPath(fileio::nativePath(outFolder_) / fileio::nativePath(entry));
  }

  bool readRun(BidsRun&& bidsRun, std::string& error) {
    ConvertedRun run;
    run.run = std::move(bidsRun);
    // For example "sub-01/func" and "sub-01_task-faces_run-1" give
    // "sub-01/func/sub-01_task-faces_run-1.prt" as the protocol entry.
    const std::string base = run.run.folder + "/" + run.run.stem;
    run.protocolEntry = base + ".prt";
    run.vtcEntry = vtcEntryOf(arguments_.vtc, run.run);
    // The protocol and VTC entries are checked first; the motion entry is checked later, once a
    // confounds table shows it is needed.
    for (const auto& [entry, kind] :
         {std::pair{run.protocolEntry, ProtocolEntry}, std::pair{run.vtcEntry, VtcEntry}}) {
      const std::string problem = entryProblem(entry, kind);
      if (!problem.empty()) {
        error = run.run.eventsPath + ": " + problem;
        return false;
      }
    }

    // The run's length from its VTC, when it has been made.
    std::optional<RunTiming> timing;
    const std::string vtcPath = outPath(run.vtcEntry);
    run.vtcMade = isRegularFile(vtcPath);
    // Timing stays empty both when the VTC is absent and when it cannot be read; only the second
    // case leaves a note.
    if (run.vtcMade) {
      RunTiming read;
      std::string reason;
      if (readRunTiming(vtcPath, read, reason)) {
        timing = read;
      } else {
        run.vtcNote = reason;
      }
    }
    EventsOptions options;
    options.weightsColumn = arguments_.weights;
    // A missing VTC is only an error with --drop-first, since only the shift of the events needs
    // the repetition time.
    if (arguments_.dropFirst > 0) {
      if (!timing) {
        error = run.run.eventsPath + ": --drop-first shifts the events by the time of the " +
                "volumes dropped, which needs the run's repetition time: make its VTC " + vtcPath +
                " first" + (run.vtcNote.empty() ? "" : " (" + run.vtcNote + ")");
        return false;
      }
      if (!droppedTime(arguments_.dropFirst, *timing, options.shiftPicoseconds, error)) {
        error = vtcPath + ": " + error;
        return false;
      }
    }
    if (!readEventsFile(run.run.eventsPath, options, run.events, error)) return false;

    const std::string confounds = findConfounds(derivatives_, run.run);
    if (!confounds.empty()) {
      // The motion rows are cut by the same --drop-first count as the events are shifted, so both
      // refer to the same first volume.
      if (!readMotionFile(confounds, MotionSource::Fmriprep, arguments_.dropFirst, run.motion,
                          error)) {
        return false;
      }
      run.motionEntry = base + "_3DMC.sdm";
      const std::string problem = entryProblem(run.motionEntry, MotionEntry);
      if (!problem.empty()) {
        error = run.run.eventsPath + ": " + problem;
        return false;
      }
    }

    run.plan.experiment =
        experimentNameOf(fileio::narrowPath(fileio::nativePath(run.run.eventsPath).filename()));
    run.plan.rest = !arguments_.noRest;
    run.plan.weights = !arguments_.weights.empty();
    // Without a usable VTC the plan keeps its default run end.
    if (timing) run.plan.runEndMs = timing->endMs;
    // runs_ keeps findBidsRuns's order (folders and names in byte order), which becomes the order
    // of the groups in the list.
    runs_.push_back(std::move(run));
    return true;
  }

  // One order and one set of conditions for all runs of a task.
  void planTasks() {
    // The pointers into runs_ stay valid because runs_ is not changed while they are used.
    std::map<std::string, std::vector<const EventsRead*>> byTask;
    for (const ConvertedRun& run : runs_) byTask[run.run.task].push_back(&run.events);
    for (const auto& [task, events] : byTask) {
      // --conditions applies to every task alike; otherwise each task gets the union of its runs'
      // trial types.
      conditions_[task] =
          arguments_.conditions ? *arguments_.conditions : unionOfTrialTypes(events);
    }
    for (ConvertedRun& run : runs_) run.plan.conditions = conditions_[run.run.task];
  }

  bool write(std::string& error) {
    for (const ConvertedRun& run : runs_) {
      std::error_code made;
      const fs::path folder = fileio::nativePath(outFolder_) / fileio::nativePath(run.run.folder);
      // An existing folder is no error; runs sharing a folder create it once.
      fs::create_directories(folder, made);
      if (made) {
        error = fileio::narrowPath(folder) + ": cannot be made (" + made.message() + ")";
        return false;
      }
      const std::string protocolPath = outPath(run.protocolEntry);
      if (!hostfiles::writeProtocolFile(protocolPath, run.protocol.protocol, error)) {
        error = protocolPath + ": " + error;
        return false;
      }
      // Only runs with a confounds table get a motion file.
      if (!run.motionEntry.empty() &&
          !fileio::writeFileAtomically(outPath(run.motionEntry),
                                       hostfiles::formatMotionSdm(run.motion), error)) {
        return false;
      }
    }
    // The list is the group count, then one entry per line, two or three per group; runs a (with
    // motion) and b give "2", a.prt, a.vtc, a_3DMC.sdm, b.prt, b.vtc.
    std::string list = std::to_string(runs_.size()) + "\n";
    for (const ConvertedRun& run : runs_) {
      list += listWord(run.protocolEntry) + "\n" + listWord(run.vtcEntry) + "\n";
      if (!run.motionEntry.empty()) list += listWord(run.motionEntry) + "\n";
    }
    // The list is written last, after every run's protocol and motion file have been written.
    return fileio::writeFileAtomically(listPath(), list, error);
  }

  std::string listPath() const { return outPath("filelist.txt"); }

  void report() const {
    std::map<std::string, int> runsOfTask;
    // The map orders tasks by name; an empty task label sorts first and is shown as "(none
    // named)".
    for (const ConvertedRun& run : runs_) ++runsOfTask[run.run.task];
    out_ << "Dataset " << dataset_ << ": " << runs_.size() << " run(s) of " << runsOfTask.size()
         << " task(s)\n";
    for (const auto& [task, count] : runsOfTask) {
      out_ << "Task " << (task.empty() ? "(none named)" : task) << ": " << count
           << " run(s); conditions: " << (arguments_.noRest ? "" : "Rest, ");
      // at cannot fail here: planTasks gave conditions_ an entry for every task that occurs in
      // runs_.
      const std::vector<std::string>& names = conditions_.at(task);
      for (std::size_t i = 0; i < names.size(); ++i) out_ << (i > 0 ? ", " : "") << names[i];
      out_ << "\n";
      for (const ConvertedRun& run : runs_) {
        if (run.run.task == task) reportRun(run);
      }
    }
    out_ << "Wrote " << listPath() << ": " << runs_.size() << " protocol group(s)\n";
    if (arguments_.noRest) {
      out_ << "Without Rest, answer \"no\" to the plug-in's question whether to skip the first "
              "condition, or each run's first condition is left out of its design matrix.\n";
    }
  }

  void reportRun(const ConvertedRun& run) const {
    out_ << "  " << run.protocolEntry << ": " << protocolSummary(run.events, run.plan, run.protocol)
         << "\n";
    for (const std::string& warning : protocolWarnings(run.events, run.protocol)) {
      out_ << "    warning: " << warning << "\n";
    }
    if (run.motionEntry.empty()) {
      out_ << "    no confounds table in " << derivatives_ << ": no motion file\n";
    } else {
      out_ << "    " << run.motionEntry << ": " << motionSummary(run.motion);
      if (arguments_.dropFirst > 0) out_ << " (the first " << arguments_.dropFirst << " dropped)";
      out_ << "\n";
    }
    // Three states: no VTC file, a file whose timing was read, and a file with a note on why it
    // cannot be used.
    out_ << "    VTC " << run.vtcEntry << ": "
         << (!run.vtcMade          ? "not made yet"
             : run.vtcNote.empty() ? "found"
                                   : "cannot be used (" + run.vtcNote + ")")
         << "\n";
  }

  // The check of folwyn-check on the list written, and its summary.
  int check() const {
    // Reads the list back from disk with folwyn-check's check, so what is judged is the file as
    // written.
    const ListCheck check = checkFileList(listPath());
    if (!check.read) {
      return importFailure(err_, kImportOutputError,
                           listPath() + ": the list written cannot be read: " + check.error);
    }
    const int problems = check.count(Severity::Problem);
    const int notes = check.count(Severity::Note);
    // VTCs not yet made are counted from the runs, apart from the check's own counts.
    const auto missing = std::count_if(runs_.begin(), runs_.end(),
                                       [](const ConvertedRun& run) { return !run.vtcMade; });
    out_ << "Checked as folwyn-check checks it: " << check.groups.size() << " group(s), "
         << problems << " problem(s), " << notes << " note(s)";
    if (missing > 0) {
      out_ << "; " << missing << " VTC(s) not made yet, each a problem until it is made in the "
           << "host under its name in the list";
    }
    // The pointer to folwyn-check is added only when the check found something to list.
    out_ << (problems + notes > 0 ? "; folwyn-check " + listPath() + " lists them" : "") << ".\n";
    // Problems and notes are reported but do not change the exit status once the list is written.
    return kImportWritten;
  }

  // A reference: the arguments must outlive the object, as they do in bidsCommand, where both live
  // only for the call.
  const ImportArguments& arguments_;
  std::ostream& out_;
  std::ostream& err_;
  std::string dataset_;
  std::string outFolder_;
  std::string derivatives_;
  std::vector<ConvertedRun> runs_;
  std::map<std::string, std::vector<std::string>> conditions_;  // by task
};

}  // namespace

// Only the listed options are accepted for bids; the import object lives just for this call.
int bidsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  ImportArguments arguments;
  std::string error;
  if (!parseImportArguments(words,
                            {"--derivatives", "--task", "--vtc", "--conditions", "--weights",
                             "--drop-first", "--no-rest"},
                            arguments, error)) {
    return importUsageError(err, error);
  }
  return BidsImport(arguments, out, err).run();
}

}  // namespace folwyn_tools
