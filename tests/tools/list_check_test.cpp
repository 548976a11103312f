// The list check on copies of the example study, each with one planted problem, and on the
// study as bundled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/one_voxel_vtc.h"
#include "tests/support/temp_dir.h"
#include "tools/check/check_command.h"
#include "tools/check/list_check.h"

namespace {

namespace fs = std::filesystem;
using folwyn_tools::Finding;
using folwyn_tools::ListCheck;
using folwyn_tools::Severity;

const char kStudyList[] =
    "3\n"
    "run1/faces_houses.prt\nrun1/run1.vtc\nrun1/run1_3DMC.sdm\nrun1/run1_HR.rtc\n"
    "run1/run1_RVT.sdm\n"
    "run2/faces_houses_msec.prt\nrun2/run2.vtc\nrun2/run2_3DMC.rtc\n"
    "run3/face_trials.prt\nrun3/run3.vtc\n";

// A design matrix of rows data points, as an earlier run leaves one beside its VTC.
std::string designMatrix(int rows) {
  // The header declares two predictors and rows data points. For example, designMatrix(2) declares
  // "NrOfDataPoints: 2" and is followed by two rows "0.5 1".
  std::string text =
      "FileVersion: 1\n\nNrOfPredictors: 2\nNrOfDataPoints: " + std::to_string(rows) +
      "\nIncludesConstant: 1\nFirstConfoundPredictor: 2\n\n255 0 0   255 255 255\n"
      "\"Faces\" \"Constant\"\n";
  // One row per declared data point, so the declared count and the rows agree. The cases that use
  // this vary only the count, to differ from the run or from a confound file.
  for (int r = 0; r < rows; ++r) text += "0.5 1\n";
  return text;
}

// A copy of the example study with its own list, in a folder of its own.
struct Study {
  TempDir dir;
  // Declared after dir, so it is initialised once dir exists; C++ initialises members in
  // declaration order, and moving this above dir would read an unconstructed TempDir.
  fs::path root = dir.path() / "study";

  // Each Study copies the bundled example study recursively into its own folder, so a planted
  // problem never reaches the bundled files or another case.
  Study() {
    fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", root, fs::copy_options::recursive);
  }
  void write(const std::string& name, const std::string& text) const {
    // A temporary stream truncates and writes the file, closing at the end of the statement.
    // Binary mode keeps the exact bytes, such as embedded NUL characters or UTF-16 pairs, with no
    // newline translation.
    std::ofstream(root / name, std::ios::binary) << text;
  }
  std::string list() const { return (root / "filelist.txt").string(); }
};

// The one finding expected of a planted problem.
struct Case {
  // Printed with every failure message, so a failing case can be told apart from the others in the
  // table.
  const char* what;
  // Changes the fresh copy of the study before the check runs.
  std::function<void(const Study&)> plant;
  Severity severity;
  const char* entry;  // the finding's entry ends with this text
  const char* text;   // the finding's text holds this text
  // The status the check command is expected to return for this case: 0 when the planted finding
  // is a note, 1 when any problem is present.
  int status;
  // An empty string means the case runs without --anatomical. The test checks only the first
  // character.
  const char* anatomical = "";  // the anatomical document, relative to the study's folder
};

// Replaces only the first occurrence. If from is missing, find returns npos and
// std::string::replace throws std::out_of_range, so a case whose text no longer matches fails
// loudly instead of planting nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

void withList(const Study& study, const std::string& list) {
  study.write("filelist.txt", list);
}

// Replaces the first occurrence of from in the study's file name by to.
void edit(const Study& study, const std::string& name, const std::string& from,
          const std::string& to) {
  // The whole file is read into memory and the input stream is closed before study.write truncates
  // the same file.
  std::ifstream in(study.root / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  study.write(name, replaced(text.str(), from, to));
}

// A VTC of one voxel in the host's layout at name, with volumes and a repetition time.
void writeVtc(const Study& study, const std::string& name, std::int16_t volumes, float tr) {
  std::string error;
  // A failed ASSERT here returns only from writeVtc, not from the calling test. The error text
  // that the helper fills in is printed with the failure.
  ASSERT_TRUE(writeOneVoxelVtc((study.root / name).string(), volumes, tr, error)) << error;
}

// A VTC whose header the reader refuses, so that the run's volumes are unknown.
void damageRun2Vtc(const Study& study) {
  study.write("run2/run2.vtc", "not a VTC");
}

// Each entry plants exactly one problem or note. The test requires a finding of the given severity
// whose entry ends with entry and whose text contains text.
const Case kCases[] = {
    {"a listed file that does not exist",
     [](const Study& s) { withList(s, replaced(kStudyList, "run1_HR.rtc", "run9_HR.rtc")); },
     Severity::Problem, "run1/run9_HR.rtc", "does not exist", 1},
    {"a protocol not directly followed by its VTC",
     [](const Study& s) {
       // Swapping the two lines puts the VTC before its protocol, so the protocol is followed by
       // the next group's entries instead.
       withList(s, replaced(kStudyList, "run3/face_trials.prt\nrun3/run3.vtc",
                            "run3/run3.vtc\nrun3/face_trials.prt"));
     },
     Severity::Problem, "run3/face_trials.prt", "not directly followed by its VTC", 1},
    {"an entry before the first protocol",
     [](const Study& s) { withList(s, replaced(kStudyList, "3\n", "3\nrun1/run1.vtc\n")); },
     Severity::Note, "run1/run1.vtc", "before the first protocol", 0},
    {"an entry of no known kind",
     [](const Study& s) { withList(s, replaced(kStudyList, "run1/run1_RVT.sdm", "run1/RVT.sdm")); },
     Severity::Note, "run1/RVT.sdm", "no known kind", 0},
    {"two files of one kind",
     [](const Study& s) {
       // Listing the motion file twice gives one group two files of one kind; the expected note
       // says only the last is used.
       withList(
           s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run2/run2_3DMC.rtc\nrun2/run2_3DMC.rtc"));
     },
     Severity::Note, "run2/run2_3DMC.rtc", "only the last", 0},
    {"a declared count that differs",
     [](const Study& s) { withList(s, replaced(kStudyList, "3\n", "2\n")); }, Severity::Note,
     "(declared count)", "declares 2 protocol(s) but holds 3", 0},
    {"a word the list reader skips",
     [](const Study& s) {
       // The length constructor keeps the embedded NUL: 9 characters, the NUL and 7 more make 17.
       // Without the length, the string would stop at the NUL and nothing would be planted.
       withList(s, replaced(kStudyList, "run1/run1_HR.rtc", std::string("run1/run1\0_HR.rtc", 17)));
     },
     Severity::Problem, "word 5 (\"run1/run1\\0_HR.rtc\")",
     "is skipped by the list reader, which logs \"Entry holds a NUL character, skipped.\"", 1},
    {"a list without a protocol", [](const Study& s) { withList(s, "3\nrun1/run1.vtc\n"); },
     Severity::Problem, "(the list)", "holds no protocol", 1},
    {"a damaged confound file",
     [](const Study& s) { s.write("run1/run1_HR.rtc", "FileVersion: 1\nNrOfPredictors: x\n"); },
     Severity::Problem, "run1/run1_HR.rtc",
     "cannot be merged: ends in its header, before the number of predictors", 1},
    {"confound files of one group of differing lengths",
     [](const Study& s) {
       // Group 1 then holds run2's motion file of 150 data points beside its own heart-rate and
       // respiration files of 180, and the finding lists all three lengths.
       withList(s, replaced(kStudyList, "run1/run1_3DMC.sdm", "run2/run2_3DMC.rtc"));
     },
     Severity::Problem, "run1/faces_houses.prt",
     "(run2/run2_3DMC.rtc 150, run1/run1_HR.rtc 180, run1/run1_RVT.sdm 180)", 1},
    {"an earlier duplicate of a kind that does not exist (the run never reads it)",
     [](const Study& s) {
       // Only the last file of a kind is read, so a missing earlier duplicate is expected as a
       // note, not a problem.
       withList(
           s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run2/run9_3DMC.rtc\nrun2/run2_3DMC.rtc"));
     },
     Severity::Note, "run2/run9_3DMC.rtc", "does not exist", 0},
    // The run before the batch: the VTC's header and the protocol.
    {"a file that is not a VTC", damageRun2Vtc, Severity::Problem, "run2/run2.vtc",
     "cannot be read as a VTC: file version", 1},
    {"a VTC copied short",
     [](const Study& s) {
       // Cutting 7 bytes off the end leaves the header intact, so the check can compare the 5753
       // bytes that remain with the 5760 the header promises.
       const fs::path vtc = s.root / "run3" / "run3.vtc";
       fs::resize_file(vtc, fs::file_size(vtc) - 7);
     },
     Severity::Problem, "run3/run3.vtc",
     "holds 5753 bytes of data where its header promises 5760 (160 volumes): the file is cut "
     "short: the host cannot link it",
     1},
    {"a VTC with bytes after its data",
     [](const Study& s) {
       // Appending "tail" adds 4 bytes past the data, matching the 4 bytes in the expected note.
       std::ofstream(s.root / "run3" / "run3.vtc", std::ios::binary | std::ios::app) << "tail";
     },
     Severity::Note, "run3/run3.vtc", "holds 4 bytes more than its header and data", 0},
    {"a protocol the host would not take up",
     [](const Study& s) { edit(s, "run3/face_trials.prt", "Color: 64 64 64", "Color: 64 64"); },
     Severity::Problem, "run3/face_trials.prt",
     "cannot be read as a protocol (line 28: expected \"Color: r g b\" for condition 1): the "
     "host would not take it up",
     1},
    {"another run's protocol reaching past the run (volumes)",
     [](const Study& s) {
       // run1's protocol is copied into run3's folder so that it sits beside run3's VTC. Its
       // events reach volume 180, while run3 has 160 volumes.
       fs::copy_file(s.root / "run1" / "faces_houses.prt", s.root / "run3" / "faces_houses.prt");
       // The copied protocol replaces run3's own protocol in the list.
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "run3/faces_houses.prt"));
     },
     Severity::Problem, "run3/faces_houses.prt",
     "has events up to volume 180, past the run's 160 volumes: events past the end are lost, and "
     "the protocol most likely belongs to another run",
     1},
    {"a protocol in msec reaching past a shorter run",
     [](const Study& s) { writeVtc(s, "run2/run2.vtc", 140, 2000.0f); }, Severity::Problem,
     "run2/faces_houses_msec.prt",
     "has events up to 299.999 s, past the run's end at 280 s (140 volumes of 2000 ms)", 1},
    {"a protocol in msec for a VTC without a repetition time",
     [](const Study& s) { writeVtc(s, "run2/run2.vtc", 150, 0.0f); }, Severity::Problem,
     "run2/faces_houses_msec.prt", "in msec, but its VTC's header holds no repetition time", 1},
    {"a condition without any event",
     [](const Study& s) {
       // Setting the event count to 0 is not enough. The five intervals of "House trials" are also
       // removed so the protocol still reads cleanly and only the empty condition is reported.
       edit(s, "run3/face_trials.prt", "House trials\n5\n", "House trials\n0\n");
       // Each edit removes the first line with that interval. The trailing newline in the pattern
       // removes the whole line.
       for (const char* interval : {" 25  32", " 57  64", " 89  96", "121 128", "153 160"}) {
         edit(s, "run3/face_trials.prt", std::string(interval) + "\n", "");
       }
     },
     Severity::Note, "run3/face_trials.prt",
     "has a condition without any event, \"House trials\": its predictor is flat", 0},
    {"a first condition without any event",
     [](const Study& s) {
       // Same approach for the first condition: its ten intervals are removed, so the note can add
       // that the run's skip-first-condition answer would drop it anyway.
       edit(s, "run3/face_trials.prt", "Fixation\n10\n", "Fixation\n0\n");
       for (const char* interval : {"  1   8", " 17  24", " 33  40", " 49  56", " 65  72",
                                    " 81  88", " 97 104", "113 120", "129 136", "145 152"}) {
         edit(s, "run3/face_trials.prt", std::string(interval) + "\n", "");
       }
     },
     Severity::Note, "run3/face_trials.prt",
     "\"Fixation\": its predictor is flat; it is the first condition, which the run's answer "
     "\"skip the first condition\" would drop anyway",
     0},
    // Confound files against the run's volumes, before any run.
    {"a motion file shorter than the run",
     [](const Study& s) {
       // Only the declared count changes, so the file now declares one point fewer than run2's 150
       // volumes.
       edit(s, "run2/run2_3DMC.rtc", "NrOfDataPoints: 150", "NrOfDataPoints: 149");
     },
     Severity::Problem, "run2/run2_3DMC.rtc",
     "holds 149 data points for a run of 150 volumes: the merge would stop", 1},
    {"another run's motion file, longer than the run",
     [](const Study& s) {
       // run1's motion file, declaring 180 data points, is listed in run2's group of 150 volumes.
       withList(s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run1/run1_3DMC.sdm"));
     },
     Severity::Problem, "run1/run1_3DMC.sdm",
     "holds 180 data points for a run of 150 volumes: the merge would take only its first rows; "
     "the file most likely belongs to another run",
     1},
    {"one of all three kinds of another length than the run",
     [](const Study& s) {
       // Because the run has all three kinds, a length of 179 against 180 volumes is a problem and
       // not only a trimmed merge.
       edit(s, "run1/run1_RVT.sdm", "NrOfDataPoints: 180", "NrOfDataPoints: 179");
     },
     Severity::Problem, "run1/run1_RVT.sdm",
     "holds 179 data points for a run of 180 volumes: a merge of all three kinds takes only "
     "files of exactly the run's volumes",
     1},
    {"values after the last declared data point",
     [](const Study& s) {
       // The appended line has six values, like a row of the motion file, but lies past the 150
       // declared data points.
       std::ofstream(s.root / "run2" / "run2_3DMC.rtc", std::ios::binary | std::ios::app)
           << "0.1 0.2 0.3 0.4 0.5 0.6\n";
     },
     Severity::Note, "run2/run2_3DMC.rtc", "holds values after its last declared data point (150)",
     0},
    // Without the run's volumes, the rows of an earlier run's design matrix measure the files.
    {"a confound file shorter than the design matrix of an earlier run",
     [](const Study& s) {
       // With run2's VTC unreadable the run's volume count is unknown, so an earlier run's design
       // matrix gives the length instead: here 151 rows against the motion file's 150 data points.
       damageRun2Vtc(s);
       // The design matrix takes the name an earlier run leaves: the VTC's stem, an underscore and
       // the protocol's stem, with ".sdm".
       s.write("run2/run2_faces_houses_msec.sdm", designMatrix(151));
     },
     Severity::Problem, "run2/run2_3DMC.rtc",
     "150 data points for a design matrix of 151 rows: the merge would stop", 1},
    {"a confound file longer than the design matrix of an earlier run",
     [](const Study& s) {
       damageRun2Vtc(s);
       // The longer-file finding is only a note, but the damaged VTC is itself a problem, so the
       // expected status is 1.
       s.write("run2/run2_faces_houses_msec.sdm", designMatrix(149));
     },
     Severity::Note, "run2/run2_3DMC.rtc", "most likely belongs to another run", 1},
    {"all three kinds of another length than the design matrix of an earlier run",
     [](const Study& s) {
       // An empty VTC leaves run1's volume count unknown, so its design matrix of 181 rows
       // measures all three of its 180-point confound files.
       s.write("run1/run1.vtc", "");
       s.write("run1/run1_faces_houses.sdm", designMatrix(181));
     },
     Severity::Problem, "run1/run1_RVT.sdm", "takes only files of exactly its rows", 1},
    {"a copy of the protocol outside its VTC's folder",
     [](const Study& s) {
       // "run3/../face_trials.prt" resolves to the study's top folder. A copy placed there makes
       // the listed file exist and match the protocol the host takes from run3.
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "run3/../face_trials.prt"));
       fs::copy_file(s.root / "run3" / "face_trials.prt", s.root / "face_trials.prt");
     },
     Severity::Note, "run3/../face_trials.prt",
     "is not the file the host takes: it takes run3/face_trials.prt, of the same name in the "
     "folder of its VTC, which holds the same protocol",
     0},
    // A clean check means the batch will run: what would stop a group is a problem.
    {"a protocol listed with a VTC of another folder",
     [](const Study& s) {
       // The protocol is moved, not copied, so no file of that name remains beside its VTC.
       fs::rename(s.root / "run3" / "face_trials.prt", s.root / "face_trials.prt");
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "face_trials.prt"));
     },
     Severity::Problem, "face_trials.prt",
     "is not in the folder of its VTC: the host finds a protocol by its file name alone, in the "
     "folder of the VTC or of the anatomical document, so the group is not converted (\"The "
     "stimulation protocol could not be retrieved.\"); move it beside its VTC, or name the "
     "anatomical document with --anatomical",
     1},
    {"a protocol in neither its VTC's folder nor the anatomical document's",
     [](const Study& s) {
       // Same move as the case before, but run with --anatomical naming anat/subject01.vmr, so the
       // message names both folders.
       fs::rename(s.root / "run3" / "face_trials.prt", s.root / "face_trials.prt");
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "face_trials.prt"));
     },
     Severity::Problem, "face_trials.prt",
     "is in neither the folder of its VTC nor that of the anatomical document", 1,
     "anat/subject01.vmr"},
    {"another protocol of the same name in the VTC's folder",
     [](const Study& s) {
       // A different protocol, run1's, is saved under run3's protocol name in another folder, so
       // the host would take run3's own file instead.
       fs::create_directory(s.root / "models");
       fs::copy_file(s.root / "run1" / "faces_houses.prt", s.root / "models" / "face_trials.prt");
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "models/face_trials.prt"));
     },
     Severity::Problem, "models/face_trials.prt",
     "is not the file the host takes: it takes run3/face_trials.prt, another protocol of the "
     "same name in the folder of its VTC",
     1},
    {"a protocol whose letter case joins its group to the one before",
     [](const Study& s) {
       // Only the list changes. The test requires that a wrong-case extension is reported with the
       // group it would join and the name it probably means.
       withList(s, replaced(kStudyList, "run2/faces_houses_msec.prt", "run2/faces_houses_msec.PRT"));
     },
     Severity::Problem, "run2/faces_houses_msec.PRT",
     "would be a protocol but for the letter case of \".PRT\" (the plug-in looks for \".prt\"): "
     "its group is joined to the one before, group 1 (run1/faces_houses.prt): its VTC and "
     "confound files go to that group; did you mean \"run2/faces_houses_msec.prt\"?",
     1},
    {"a VTC whose letter case leaves its protocol without one",
     [](const Study& s) { withList(s, replaced(kStudyList, "run3/run3.vtc", "run3/run3.Vtc")); },
     Severity::Problem, "run3/run3.Vtc",
     "would be a VTC but for the letter case of \".Vtc\" (the plug-in looks for \".vtc\"): its "
     "protocol has no VTC and is not converted; did you mean \"run3/run3.vtc\"?",
     1},
    {"a motion file in lower case",
     [](const Study& s) {
       // The file is renamed as well, so the listed entry exists and only the letter case of
       // "_3dmc" stands out.
       withList(s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run2/run2_3dmc.rtc"));
       fs::rename(s.root / "run2" / "run2_3DMC.rtc", s.root / "run2" / "run2_3dmc.rtc");
     },
     Severity::Problem, "run2/run2_3dmc.rtc",
     "would be a motion file but for the letter case of \"_3dmc\" (the plug-in looks for "
     "\"_3DMC\"): it is not merged; did you mean \"run2/run2_3DMC.rtc\"?",
     1},
    {"heart-rate and respiration markers in other letter cases",
     [](const Study& s) {
       // Both markers are altered, yet the case expects only the respiration finding; the
       // heart-rate one is not checked here.
       withList(s, replaced(replaced(kStudyList, "run1_HR", "run1_hr"), "run1_RVT", "run1_Rvt"));
     },
     Severity::Problem, "run1/run1_Rvt.sdm",
     "would be a respiration file but for the letter case of \"_Rvt\"", 1},
    {"one motion file in the groups of two runs",
     [](const Study& s) {
       // run1's motion file replaces run2's in the list, so one file appears in two groups whose
       // VTCs differ.
       withList(s, replaced(kStudyList, "run2/run2_3DMC.rtc", "run1/run1_3DMC.sdm"));
     },
     Severity::Problem, "run1/run1_3DMC.sdm",
     "is a confound file of groups 1 (run1/faces_houses.prt) and 2 (run2/faces_houses_msec.prt), "
     "whose VTCs differ (run1/run1.vtc, run2/run2.vtc): at least one of them has another run's "
     "file",
     1},
    {"two models of one run",
     [](const Study& s) {
       // A second protocol for run1 is created and added as a fourth group. The declared count
       // becomes 4 so that no count note is raised.
       fs::copy_file(s.root / "run1" / "faces_houses.prt", s.root / "run1" / "faces_only.prt");
       // The appended group reuses run1's VTC and motion file, making one VTC the VTC of groups 1
       // and 4.
       withList(s, replaced(kStudyList, "3\n", "4\n") +
                       "run1/faces_only.prt\nrun1/run1.vtc\nrun1/run1_3DMC.sdm\n");
     },
     Severity::Note, "run1/run1.vtc",
     "is the VTC of groups 1 (run1/faces_houses.prt) and 4 (run1/faces_only.prt): two models of "
     "one run are fine, but the VTC's header keeps only the protocol of the last, faces_only.prt",
     0},
    {"a path with blanks left unquoted",
     [](const Study& s) {
       // The file is renamed so it exists under the blank-containing name. The only finding left
       // is that the list reader splits the unquoted path into 4 words.
       fs::rename(s.root / "run3" / "face_trials.prt", s.root / "run3" / "sub 01 face trials.prt");
       withList(s, replaced(kStudyList, "run3/face_trials.prt", "run3/sub 01 face trials.prt"));
     },
     Severity::Problem, "\"run3/sub 01 face trials.prt\"",
     "names a file only as one path with blanks, which the list reader splits into 4 words "
     "(run3/sub, 01, face, trials.prt): write it in double quotes, as here",
     1},
    {"a nan in a motion file",
     [](const Study& s) { edit(s, "run2/run2_3DMC.rtc", "  0.001337 ", "  nan "); },
     Severity::Problem, "run2/run2_3DMC.rtc",
     "cannot be merged: line 8: \"nan\" where a number is expected (data point 2, predictor 2)",
     1},
    {"a list saved as UTF-16",
     [](const Study& s) {
       // The bytes FF FE are the UTF-16 little-endian byte order mark. Each list character is then
       // followed by a zero byte.
       std::string utf16 = "\xFF\xFE";
       for (char c : std::string(kStudyList)) utf16 += std::string{c, '\0'};
       withList(s, utf16);
     },
     Severity::Problem, "(the list)", "is saved as UTF-16: save it as plain text or UTF-8", 1},
    {"a merged design matrix that would be replaced",
     [](const Study& s) { s.write("run2/run2_faces_houses_msec_3DMC.sdm", "older"); },
     Severity::Note, "run2_faces_houses_msec_3DMC.sdm",
     "replaced when the confounds are not z-transformed", 0},
};

// Gathers the list's own findings and then each group's, in group order, so a case can match a
// finding wherever it is stored.
std::vector<Finding> allFindings(const ListCheck& check) {
  std::vector<Finding> all = check.listFindings;
  for (const auto& group : check.groups) {
    all.insert(all.end(), group.findings.begin(), group.findings.end());
  }
  return all;
}

bool endsWith(const std::string& text, const std::string& end) {
  // Checking the size first keeps text.size() - end.size() from wrapping around when the text is
  // shorter than the wanted end.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs the command the way a shell would pass it, with the list path as the first word and no
// program name before it. Output and errors are joined, output first.
int runCheck(const std::string& list, std::string& output, std::vector<std::string> options = {}) {
  std::vector<std::string> words = {list};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // The pointers point into words, which must outlive argv and stay unchanged until checkCommand
  // returns.
  for (std::string& word : words) argv.push_back(word.data());
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      folwyn_tools::checkCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  output = out.str() + err.str();
  return status;
}

// Every case is checked twice: through checkFileList for the finding itself, and through the
// command for its status and printed text.
TEST(ListCheck, FindsEachPlantedProblem) {
  for (const Case& c : kCases) {
    // A fresh copy for each case, so plants never add up.
    Study study;
    c.plant(study);
    folwyn_tools::CheckOptions options;
    std::vector<std::string> words;
    // The anatomical path is given both to the library options and as command words, so both paths
    // see the same document.
    if (*c.anatomical != '\0') {
      options.anatomical = (study.root / c.anatomical).string();
      words = {"--anatomical", options.anatomical};
    }
    const ListCheck check = folwyn_tools::checkFileList(study.list(), options);
    // A list that cannot be read would yield no findings, so the case stops here instead of
    // reporting a misleading miss.
    ASSERT_TRUE(check.read) << c.what;
    bool found = false;
    // Any finding with the right severity, entry ending and text fragment counts as found. Other
    // findings in the same check are allowed.
    for (const Finding& f : allFindings(check)) {
      found = found || (f.severity == c.severity && endsWith(f.entry, c.entry) &&
                        f.text.find(c.text) != std::string::npos);
    }
    std::string output;
    EXPECT_EQ(runCheck(study.list(), output, words), c.status) << c.what << "\n" << output;
    EXPECT_TRUE(found) << c.what << "\n" << output;
    // The line printed for the finding names the entry.
    EXPECT_NE(output.find(c.entry), std::string::npos) << c.what;
  }
}

// The bundled study must give status 0, no notes and a summary of three groups. Each group's run
// line must also appear under its heading, followed by "ok".
TEST(ListCheck, TheExampleStudyPasses) {
  Study study;
  std::string output;
  EXPECT_EQ(runCheck(study.list(), output), 0) << output;
  EXPECT_EQ(folwyn_tools::checkFileList(study.list()).count(Severity::Note), 0) << output;
  EXPECT_NE(output.find("Summary: 3 group(s), 0 problem(s), 0 note(s)"), std::string::npos)
      << output;
  // Each group's run, under its heading, before its findings.
  for (const char* lines :
       {"Group 1: run1/faces_houses.prt\n  run: 180 volumes, TR 2000 ms; protocol: 3 conditions "
        "(first: Fixation), 18 events, ends at volume 180\n  ok\n",
        "Group 2: run2/faces_houses_msec.prt\n  run: 150 volumes, TR 2000 ms; protocol: 3 "
        "conditions (first: Fixation), 20 events, ends at 299.999 s\n  ok\n",
        "Group 3: run3/face_trials.prt\n  run: 160 volumes, TR 2000 ms; protocol: 3 conditions "
        "(first: Fixation), 20 events, ends at volume 160\n  ok\n"}) {
    // Each group's three lines must appear together and in this order.
    EXPECT_NE(output.find(lines), std::string::npos) << lines << "\n" << output;
  }
}

// Three things are made unknown in three different groups: run2's VTC, run3's protocol and run1's
// repetition time.
TEST(ListCheck, TheRunLineSaysWhatIsUnknown) {
  Study study;
  damageRun2Vtc(study);
  study.write("run3/face_trials.prt", "not a protocol");
  // A negative repetition time is expected to print "TR unknown" while the 180 volumes stay known.
  writeVtc(study, "run1/run1.vtc", 180, -1.0f);
  std::string output;
  EXPECT_EQ(runCheck(study.list(), output), 1);
  for (const char* line :
       {"  run: 180 volumes, TR unknown; protocol: 3 conditions (first: Fixation), 18 events, "
        "ends at volume 180\n",
        "  run: unknown; protocol: 3 conditions (first: Fixation), 20 events, ends at 299.999 s\n",
        "  run: 160 volumes, TR 2000 ms; protocol: unknown\n"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }
}

// The VTC header holds a protocol file name of 255 characters, not one more.
TEST(ListCheck, AProtocolNameOfTheHeadersCapacityPassesAndOneMoreIsAProblem) {
  // The expected limit is 255 characters: 255 must pass and 256 must trigger the length finding.
  for (const std::size_t length : {std::size_t{255}, std::size_t{256}}) {
    Study study;
    // length - 4 'p' characters plus ".prt" make a name of exactly length characters.
    const std::string name = std::string(length - 4, 'p') + ".prt";
    // The file is created only for 255. At 256 the entry may have other findings as well, but the
    // test looks only for the length text.
    if (length == 255)
      fs::copy_file(study.root / "run3" / "face_trials.prt", study.root / "run3" / name);
    withList(study, replaced(kStudyList, "run3/face_trials.prt", "run3/" + name));
    bool tooLong = false;
    for (const Finding& f : allFindings(folwyn_tools::checkFileList(study.list()))) {
      tooLong = tooLong || f.text.find("more than the VTC header holds") != std::string::npos;
    }
    EXPECT_EQ(tooLong, length == 256) << length;
  }
}

// A word the list reader skips belongs to the group of the entry before it: right before a
// protocol, to the group before that protocol; before the first protocol, to no group.
TEST(ListCheck, ASkippedWordIsShownWithTheEntryBeforeIt) {
  // The NUL is kept by the length, 17, as in the table's case. The word names a heart-rate file of
  // run2 that would otherwise belong to the group before.
  const std::string skipped("run2/run2\0_HR.rtc", 17);
  struct Placement {
    const char* before;  // the word stands right before this entry
    int group;           // 0: the list's findings
  };
  for (const Placement& p :
       {Placement{"run1/faces_houses.prt", 0}, Placement{"run2/faces_houses_msec.prt", 1},
        Placement{"run3/face_trials.prt", 2}}) {
    Study study;
    // The word goes on its own line directly before the placement's protocol.
    withList(study, replaced(kStudyList, p.before, skipped + "\n" + p.before));
    const ListCheck check = folwyn_tools::checkFileList(study.list());
    // Group numbers start at 1, so group 1 is groups[0]. Placement 0 means the word comes before
    // the first protocol and belongs to no group.
    const std::vector<Finding>& findings =
        p.group == 0 ? check.listFindings
                     : check.groups[static_cast<std::size_t>(p.group - 1)].findings;
    bool shown = false;
    for (const Finding& f : findings) {
      shown = shown || f.text.find("is skipped by the list reader") != std::string::npos;
    }
    EXPECT_TRUE(shown) << p.before;
    // Exactly one problem shows that the skipped word is reported once and that its position adds
    // no other problem.
    EXPECT_EQ(check.count(Severity::Problem), 1) << p.before;
  }
}

// The host looks for a protocol in the anatomical document's folder too: the check knows it only
// when told which document the batch runs with.
TEST(ListCheck, AProtocolBesideTheAnatomicalDocumentPassesWhenTheCheckKnowsTheDocument) {
  Study study;
  // The protocol now sits only beside the anatomical document and not beside its VTC.
  fs::rename(study.root / "run3" / "face_trials.prt", study.root / "anat" / "face_trials.prt");
  withList(study, replaced(kStudyList, "run3/face_trials.prt", "anat/face_trials.prt"));
  std::string output;
  // Without --anatomical the check cannot know about the anatomical folder, so the protocol's
  // placement is a problem.
  EXPECT_EQ(runCheck(study.list(), output), 1) << output;
  const std::string anatomical = (study.root / "anat" / "subject01.vmr").string();
  EXPECT_EQ(runCheck(study.list(), output, {"--anatomical", anatomical}), 0) << output;
  EXPECT_NE(output.find("0 problem(s), 0 note(s)"), std::string::npos) << output;
  // A missing anatomical document is expected to give status 2, the same status as a list that
  // cannot be read.
  EXPECT_EQ(runCheck(study.list(), output, {"--anatomical", anatomical + ".missing"}), 2);
  EXPECT_NE(output.find("does not exist"), std::string::npos) << output;
}

// After a batch every group's design matrices are notes ("will be replaced"); --problems leaves
// them, the run lines and the groups without problems out, and still counts the notes.
TEST(ListCheck, ProblemsOnlyPrintsTheProblemsAndTheSummary) {
  Study study;
  // Design matrices with the names an earlier batch leaves, for groups 1 and 2. These give the
  // summary's 2 notes, which --problems does not print.
  study.write("run1/run1_faces_houses.sdm", designMatrix(180));
  study.write("run2/run2_faces_houses_msec.sdm", designMatrix(150));
  // Removing one colour value makes run3's protocol unreadable: the single problem, found in group
  // 3.
  edit(study, "run3/face_trials.prt", "Color: 64 64 64", "Color: 64 64");
  std::string full;
  std::string problems;
  EXPECT_EQ(runCheck(study.list(), full), 1);
  EXPECT_EQ(runCheck(study.list(), problems, {"--problems"}), 1);
  EXPECT_NE(full.find("note: "), std::string::npos) << full;
  // The whole --problems output is compared exactly: the heading, only group 3 with its problem,
  // and a summary that still counts both notes.
  EXPECT_EQ(problems,
            "Checking " + study.list() +
                ": 3 protocol group(s)\n"
                "Group 3: run3/face_trials.prt\n"
                "  problem: run3/face_trials.prt cannot be read as a protocol (line 28: expected "
                "\"Color: r g b\" for condition 1): the host would not take it up\n"
                "Summary: 3 group(s), 1 problem(s), 2 note(s): the batch would not convert and "
                "merge every group.\n");
}

// A list saved as UTF-16: one problem, not one for each word.
TEST(ListCheck, AListInUtf16IsOneProblem) {
  Study study;
  std::string utf16;
  // Each zero byte comes before its character, so the check must recognise UTF-16 without the byte
  // order mark.
  for (char c : std::string(kStudyList)) utf16 += std::string{'\0', c};  // big-endian, no mark
  withList(study, utf16);
  const ListCheck check = folwyn_tools::checkFileList(study.list());
  // Exactly one finding must appear for the whole list, not one for each undecodable word.
  ASSERT_EQ(allFindings(check).size(), 1u);
  EXPECT_EQ(allFindings(check).front().text, "is saved as UTF-16: save it as plain text or UTF-8");
}

TEST(ListCheck, AListThatCannotBeReadIsStatusTwo) {
  TempDir dir;
  std::string output;
  // A path that does not exist is expected to give status 2 and to be named in the message.
  EXPECT_EQ(runCheck(dir.file("missing.txt"), output), 2);
  EXPECT_NE(output.find("the file list cannot be read: " + dir.file("missing.txt")),
            std::string::npos)
      << output;
  // A folder in place of a file is also expected to be unreadable and give status 2.
  EXPECT_EQ(runCheck(dir.path().string(), output), 2);
}

}  // namespace
