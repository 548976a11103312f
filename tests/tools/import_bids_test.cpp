// A whole BIDS dataset at once, on copies of examples/bids: the outputs and the file list, one
// order and set of conditions for every run of the task, the motion files from the confounds
// tables, the runs' VTCs found by the template, dropped volumes, and the refusals that leave
// the output folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "hostfiles/protocol_file.h"
#include "tests/support/one_voxel_vtc.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/import_invocation.h"
#include "tools/import/import_command.h"

namespace {

namespace fs = std::filesystem;

// Every file below folder with its bytes, by relative path.
std::vector<std::pair<std::string, std::string>> filesOf(const fs::path& folder) {
  // The list is sorted and uses '/' as separator through generic_string, so two calls compare
  // equal whatever the order of the directory walk and whatever the platform. Folders are walked,
  // but only regular files are kept.
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files.emplace_back(entry.path().lexically_relative(folder).generic_string(),
                         readFile(entry.path().string()));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A copy of the example dataset and an output folder beside it.
struct Dataset {
  // dir is declared first so that it exists when root and out are set from its path. out is not
  // created here, and the refusal test relies on it staying absent.
  TempDir dir;
  fs::path root = dir.path() / "bids";
  fs::path out = dir.path() / "out";

  Dataset() {
    // Each Dataset works on its own copy, so a test that damages or adds files leaves
    // examples/bids unchanged.
    fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "bids", root, fs::copy_options::recursive);
  }
  std::string outFile(const std::string& name) const { return (out / name).string(); }
  // The command is bids, the dataset and the output folder, followed by any options.
  ImportRun run(std::vector<std::string> options = {}) const {
    std::vector<std::string> words = {"bids", root.string(), out.string()};
    words.insert(words.end(), options.begin(), options.end());
    return runImport(words);
  }
};

// Output stems of the four runs. The last one is the run whose protocol has no scrambled event and
// for which no motion file is written.
const char* const kRuns[] = {
    "sub-01/func/sub-01_task-objects_run-1", "sub-01/func/sub-01_task-objects_run-2",
    "sub-02/func/sub-02_task-objects_run-1", "sub-02/func/sub-02_task-objects_run-2"};

// Reads a written protocol back from the output folder. A failed read is recorded as a test
// failure, and an empty protocol is returned.
hostfiles::Protocol protocolOf(const Dataset& data, const std::string& run) {
  hostfiles::Protocol protocol;
  std::string error;
  EXPECT_TRUE(hostfiles::readProtocolFile(data.outFile(run + ".prt"), protocol, error)) << error;
  return protocol;
}

TEST(ImportBids, WritesEveryRunsProtocolAndMotionFileAndTheListAndChecksIt) {
  Dataset data;
  const auto before = filesOf(data.root);
  const ImportRun result = data.run();
  ASSERT_EQ(result.status, folwyn_tools::kImportWritten) << result.err;
  // After the run, the dataset copy holds the same files with the same bytes as before it.
  EXPECT_EQ(filesOf(data.root), before);  // nothing written into the dataset

  // The list opens with its group count, and its paths are relative to the output folder. The
  // fourth group has only two lines, protocol and VTC, with no motion file.
  EXPECT_EQ(readFile(data.outFile("filelist.txt")),
            "4\n"
            "sub-01/func/sub-01_task-objects_run-1.prt\n"
            "sub-01/func/sub-01_task-objects_run-1_bold.vtc\n"
            "sub-01/func/sub-01_task-objects_run-1_3DMC.sdm\n"
            "sub-01/func/sub-01_task-objects_run-2.prt\n"
            "sub-01/func/sub-01_task-objects_run-2_bold.vtc\n"
            "sub-01/func/sub-01_task-objects_run-2_3DMC.sdm\n"
            "sub-02/func/sub-02_task-objects_run-1.prt\n"
            "sub-02/func/sub-02_task-objects_run-1_bold.vtc\n"
            "sub-02/func/sub-02_task-objects_run-1_3DMC.sdm\n"
            "sub-02/func/sub-02_task-objects_run-2.prt\n"
            "sub-02/func/sub-02_task-objects_run-2_bold.vtc\n");
  EXPECT_FALSE(fs::exists(data.out / "sub-02/func/sub-02_task-objects_run-2_3DMC.sdm"));

  // One order and one set for every run, "scrambled" with no event in the run that has none.
  for (const char* run : kRuns) {
    const hostfiles::Protocol protocol = protocolOf(data, run);
    ASSERT_EQ(protocol.conditions.size(), 4u) << run;
    EXPECT_EQ(protocol.conditions[0].name, "Rest");
    EXPECT_EQ(protocol.conditions[1].name, "face");
    EXPECT_EQ(protocol.conditions[2].name, "house");
    EXPECT_EQ(protocol.conditions[3].name, "scrambled");
    // Only the fourth run has no scrambled starts, yet the condition is kept so that every run has
    // the same four conditions in the same order.
    EXPECT_EQ(protocol.conditions[3].starts.empty(), std::string(run) == kRuns[3]) << run;
    EXPECT_EQ(protocol.experimentName, "objects");
    // Without VTCs Rest ends with the last event, at 190 s or just after.
    EXPECT_GE(protocol.conditions[0].ends.back(), 177999) << run;
  }
  // The unsorted rows of run 1 in time order, 10.061 s in whole milliseconds.
  const hostfiles::Protocol run1 = protocolOf(data, kRuns[0]);
  EXPECT_EQ(run1.conditions[1].starts, (std::vector<std::int32_t>{10061, 106001, 154250}));

  EXPECT_NE(result.out.find("Task objects: 4 run(s); conditions: Rest, face, house, scrambled\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("    warning: 1 row(s) of trial_type n/a left out (first: line 4)"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("    VTC sub-02/func/sub-02_task-objects_run-2_bold.vtc: not made yet"),
            std::string::npos)
      << result.out;
  // The import runs the file-list check itself and reports its counts.
  EXPECT_NE(result.out.find("Checked as folwyn-check checks it: 4 group(s), 4 problem(s), 0 "
                            "note(s); 4 VTC(s) not made yet"),
            std::string::npos)
      << result.out;
}

// The confounds table's motion columns, degrees from radians, row by row.
std::vector<std::array<double, 6>> confoundsRows(const fs::path& table) {
  // The header line gives each column's position, so the motion columns are found by name whatever
  // their order in the table.
  std::istringstream in(readFile(table.string()));
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  {
    std::istringstream names(line);
    std::string name;
    while (std::getline(names, name, '\t')) header.push_back(name);
  }
  const char* const wanted[] = {"trans_x", "trans_y", "trans_z", "rot_x", "rot_y", "rot_z"};
  std::vector<std::array<double, 6>> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    std::array<double, 6> row{};
    for (std::size_t c = 0; c < 6; ++c) {
      // When a wanted name is missing, at equals header.size() and cells.at throws, as it also
      // does for a row with too few cells.
      const std::size_t at = std::find(header.begin(), header.end(), wanted[c]) - header.begin();
      // Columns 3 to 5 are rotations, turned from radians into degrees: 0.01 rad becomes about
      // 0.573 degrees.
      row[c] = std::stod(cells.at(at)) * (c >= 3 ? 180.0 / std::numbers::pi : 1.0);
    }
    rows.push_back(row);
  }
  return rows;
}

// The numbers of a motion file's data rows: 12 characters each.
std::vector<std::array<double, 6>> motionFileRows(const std::string& path) {
  std::istringstream in(readFile(path));
  std::string line;
  for (int i = 0; i < 9; ++i) std::getline(in, line);
  std::vector<std::array<double, 6>> rows;
  while (std::getline(in, line)) {
    std::array<double, 6> row{};
    // The fields have a fixed width: value c of a row is characters 12c to 12c + 11, read with
    // std::stod, which skips leading spaces.
    for (std::size_t c = 0; c < 6; ++c) row[c] = std::stod(line.substr(12 * c, 12));
    rows.push_back(row);
  }
  return rows;
}

TEST(ImportBids, TheVtcsGiveTheRunsEndAndDroppedVolumesShiftEventsAndMotion) {
  Dataset data;
  // The runs' VTCs by a template of their own, beside their protocols (where the host looks for
  // a protocol), each of 98 volumes of 2 s: two dropped.
  const std::string templateText = "sub-{sub}/func/sub-{sub}_run-{run}.vtc";
  std::string error;
  for (const char* sub : {"01", "02"}) {
    for (const char* run : {"1", "2"}) {
      const std::string folder = std::string("sub-") + sub + "/func/";
      // The output folder does not exist yet, so the run folders are created first.
      fs::create_directories(data.out / folder);
      // 98 volumes of 2000 ms make a run of 196 s.
      ASSERT_TRUE(writeOneVoxelVtc(data.outFile(folder + "sub-" + sub + "_run-" + run + ".vtc"), 98,
                                   2000.0f, error))
          << error;
    }
  }
  // Dropping 2 volumes of 2 s moves every event 4 s earlier.
  const ImportRun result = data.run({"--vtc", templateText, "--drop-first", "2"});
  ASSERT_EQ(result.status, folwyn_tools::kImportWritten) << result.err;
  EXPECT_NE(readFile(data.outFile("filelist.txt"))
                .find("sub-01/func/sub-01_task-objects_run-1.prt\nsub-01/func/sub-01_run-1.vtc\n"),
            std::string::npos);

  // Events 4 s earlier (10.061 s becomes 6.061 s); Rest up to the run's end of 196 s.
  const hostfiles::Protocol run1 = protocolOf(data, kRuns[0]);
  EXPECT_EQ(run1.conditions[1].starts.front(), 6061);
  EXPECT_EQ(run1.conditions[0].starts.front(), 0);
  // 196 s is 196000 ms, and Rest ends one millisecond before it, at 195999.
  EXPECT_EQ(run1.conditions[0].ends.back(), 195999);

  // The motion file holds the confounds' rows after the first two, in mm and degrees.
  const auto expected = confoundsRows(
      data.root /
      "derivatives/fmriprep/sub-01/func/sub-01_task-objects_run-1_desc-confounds_timeseries.tsv");
  const auto written = motionFileRows(data.outFile(std::string(kRuns[0]) + "_3DMC.sdm"));
  // The table has 100 rows and the motion file 98: the two dropped rows are left out, so written
  // row r is table row r + 2.
  ASSERT_EQ(expected.size(), 100u);
  ASSERT_EQ(written.size(), 98u);
  for (std::size_t r = 0; r < written.size(); ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      // The tolerance is relative, 5e-6 of the expected value, plus 1e-12 so that zero values
      // still compare.
      EXPECT_NEAR(written[r][c], expected[r + 2][c], 5e-6 * std::abs(expected[r + 2][c]) + 1e-12)
          << "row " << r << ", column " << c;
    }
  }
  EXPECT_NE(result.out.find("VTC sub-02/func/sub-02_run-2.vtc: found"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("(the first 2 dropped)"), std::string::npos) << result.out;
  // With all four VTCs found, the check counts no problems.
  EXPECT_NE(result.out.find("Checked as folwyn-check checks it: 4 group(s), 0 problem(s)"),
            std::string::npos)
      << result.out;
}

// Writes text to path below root, making its folders.
void plant(const fs::path& root, const std::string& path, const std::string& text) {
  // Parent folders are created first, and binary mode keeps the newlines as given on every
  // platform.
  fs::create_directories((root / path).parent_path());
  std::ofstream(root / path, std::ios::binary) << text;
}

// A confounds table of the six motion columns and two rows: trans_x is 0 in the first and 0.5 in
// the second.
const char kConfounds[] =
    "trans_x\ttrans_y\ttrans_z\trot_x\trot_y\trot_z\n0\t0\t0\t0\t0\t0\n0.5\t0\t0\t0\t0\t0\n";

TEST(ImportBids, SessionsTasksAndTheNamesOfConfoundsTables) {
  TempDir dir;
  const fs::path root = dir.path() / "study";
  const fs::path out = dir.path() / "out";
  const std::string events = "onset\tduration\ttrial_type\n";
  // Task x has events in two sessions, with b before a in the first, so its conditions are
  // gathered across both as Rest, a, b, c.
  plant(root, "sub-01/ses-a/func/sub-01_ses-a_task-x_run-1_events.tsv",
        events + "1\t1\tb\n2\t1\ta\n");
  plant(root, "sub-01/ses-b/func/sub-01_ses-b_task-x_run-1_events.tsv", events + "1\t1\tc\n");
  plant(root, "sub-01/ses-a/func/sub-01_ses-a_task-y_events.tsv", events + "1\t1\tz\n");
  // Neither this .txt file nor the events file below sourcedata becomes a group: the list holds
  // three groups, all of sub-01.
  plant(root, "sub-01/ses-a/func/notes_events.txt", "not an events file");
  plant(root, "sourcedata/sub-02/func/sub-02_task-x_events.tsv", events);
  const std::string fmriprep = "derivatives/fmriprep/sub-01/";
  // Tables whose names carry space-T1w or end in desc-confounds_regressors are still taken as the
  // runs' confounds, so both runs of task x get a motion file.
  plant(root,
        fmriprep + "ses-a/func/sub-01_ses-a_task-x_run-1_space-T1w_desc-confounds_timeseries.tsv",
        kConfounds);
  plant(root, fmriprep + "ses-b/func/sub-01_ses-b_task-x_run-1_desc-confounds_regressors.tsv",
        kConfounds);
  // Another run's table (its stem goes on with "_run-1"): none of task y's.
  plant(root, fmriprep + "ses-a/func/sub-01_ses-a_task-y_run-1_desc-confounds_timeseries.tsv",
        kConfounds);

  // {task}{run} puts task and run side by side: task x with run 1 gives x1.vtc, and task y, which
  // has no run, gives y.vtc.
  ImportRun result = runImport(
      {"bids", root.string(), out.string(), "--vtc", "sub-{sub}/ses-{ses}/func/{task}{run}.vtc"});
  ASSERT_EQ(result.status, folwyn_tools::kImportWritten) << result.err;
  EXPECT_EQ(readFile((out / "filelist.txt").string()),
            "3\n"
            "sub-01/ses-a/func/sub-01_ses-a_task-x_run-1.prt\n"
            "sub-01/ses-a/func/x1.vtc\n"
            "sub-01/ses-a/func/sub-01_ses-a_task-x_run-1_3DMC.sdm\n"
            "sub-01/ses-a/func/sub-01_ses-a_task-y.prt\n"
            "sub-01/ses-a/func/y.vtc\n"
            "sub-01/ses-b/func/sub-01_ses-b_task-x_run-1.prt\n"
            "sub-01/ses-b/func/x1.vtc\n"
            "sub-01/ses-b/func/sub-01_ses-b_task-x_run-1_3DMC.sdm\n");
  EXPECT_NE(result.out.find("Task x: 2 run(s); conditions: Rest, a, b, c\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Task y: 1 run(s); conditions: Rest, z\n"), std::string::npos)
      << result.out;

  // One task only.
  fs::remove_all(out);
  result = runImport({"bids", root.string(), out.string(), "--task", "y", "--no-rest"});
  ASSERT_EQ(result.status, folwyn_tools::kImportWritten) << result.err;
  // With --task y only task y's run is listed, and without --vtc its VTC gets the default
  // _bold.vtc name.
  EXPECT_EQ(readFile((out / "filelist.txt").string()),
            "1\nsub-01/ses-a/func/sub-01_ses-a_task-y.prt\n"
            "sub-01/ses-a/func/sub-01_ses-a_task-y_bold.vtc\n");
  EXPECT_NE(result.out.find("answer \"no\""), std::string::npos) << result.out;
}

TEST(ImportBids, RefusalsLeaveTheOutputFolderAsItWas) {
  // Each case gives the refusal, the options added to the command, the status expected, a text the
  // error output must hold, and an optional change made to the dataset copy beforehand.
  struct Case {
    const char* what;
    std::vector<std::string> options;
    int status;
    const char* message;
    void (*change)(const Dataset&);
  };
  const Case cases[] = {
      {"a damaged events file",
       {},
       2,
       "sub-02_task-objects_run-2_events.tsv: line 3: the onset",
       [](const Dataset& data) {
         std::ofstream(data.root / "sub-02/func/sub-02_task-objects_run-2_events.tsv")
             << "onset\tduration\ttrial_type\n1\t1\tface\nsoon\t1\tface\n";
       }},
      {"a damaged confounds table",
       {},
       2,
       "desc-confounds_timeseries.tsv: line 5: \"n/a\"",
       [](const Dataset& data) {
         const fs::path table = data.root /
                                "derivatives/fmriprep/sub-01/func/"
                                "sub-01_task-objects_run-2_desc-confounds_timeseries.tsv";
         std::string text = readFile(table.string());
         std::size_t line = 0;
         // After four newlines, line is the start of the fifth line, the one the account names.
         for (int i = 0; i < 4; ++i) line = text.find('\n', line) + 1;
         // The row's trans_x is the tenth column.
         std::size_t cell = line;
         // After nine tabs, cell is the start of the tenth column, and its text up to the next tab
         // becomes n/a.
         for (int i = 0; i < 9; ++i) cell = text.find('\t', cell) + 1;
         text.replace(cell, text.find('\t', cell) - cell, "n/a");
         std::ofstream(table, std::ios::binary) << text;
       }},
      {"no events of the task", {"--task", "rest"}, 2, "no events files", nullptr},
      {"the output inside the dataset", {}, 1, "inside the dataset", [](const Dataset&) {}},
      {"a placeholder unknown",
       {"--vtc", "{subject}.vtc"},
       1,
       "the VTC template holds {subject}",
       nullptr},
      {"a template that names no VTC", {"--vtc", "{stem}.nii"}, 1, "must end in .vtc", nullptr},
      {"dropped volumes without VTCs", {"--drop-first", "2"}, 2, "make its VTC", nullptr},
      {"derivatives that are not there",
       {"--derivatives", "/no/such/folder"},
       2,
       "/no/such/folder: no folder",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so one case's damage does not reach the next.
    Dataset data;
    if (c.change) c.change(data);
    // Only this case points the output into the dataset, at derivatives/folwyn, which must not be
    // created either.
    std::vector<std::string> words = {"bids", data.root.string(),
                                      std::string(c.what) == "the output inside the dataset"
                                          ? (data.root / "derivatives" / "folwyn").string()
                                          : data.out.string()};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const ImportRun result = runImport(words);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // A refused import leaves no output folder in either place.
    EXPECT_FALSE(fs::exists(data.out));
    EXPECT_FALSE(fs::exists(data.root / "derivatives" / "folwyn"));
  }
}

}  // namespace
